// The subdiary work table (AUX_SUBDIARIOS) of the suite's reports, filled for the session's user
// with the progress banner.
#include "Dll_Display.h"
#include "Lbc_Asiento.h"
#include "SubdiariosGenerador.h"

void Lbc_Asiento::GeneraAuxiliarSubdiarios(QString& Fecha_Desde, QString& Fecha_Hasta, QString& TipoSub,
                                          const QVariant& EsArchivoLegal) {
    SubdiariosGenerador(db_, DisplayProceso()).Generar(Fecha_Desde, Fecha_Hasta, TipoSub, EsArchivoLegal);
}
