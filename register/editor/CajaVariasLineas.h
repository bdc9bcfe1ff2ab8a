// A text box of several lines inside a field array of single-line boxes (the improvement's
// description). It is a QLineEdit, so that the array, the binding by column, the keys and the
// validation treat it as every other field; it shows its text wrapped over the lines of its
// height, places the cursor where it is clicked, and moves between those lines with the arrow
// keys. Enter still moves on to the next field: the text has no line breaks of its own.
#pragma once

#include <QLineEdit>

class QPlainTextEdit;

class CajaVariasLineas : public QLineEdit {
    Q_OBJECT

  public:
    explicit CajaVariasLineas(QWidget* padre = nullptr);

    // The lines the text takes at the box's width.
    int LineasVisibles() const;

  protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

  private:
    // The text, the selection and the cursor of the box, shown in the wrapped display.
    void Mostrar();
    // The position in the text under a point of the box.
    int PosicionEn(const QPoint& punto) const;

    QPlainTextEdit* vista_;
    int ancla_ = 0;
};
