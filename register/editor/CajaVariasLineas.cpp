/*
 * Works as a QLineEdit whose text is shown wrapped over several lines. The line edit keeps the
 * text, the cursor and the selection, and receives the keys and mouse. A read-only Pantalla child
 * covering it draws the text. Mostrar copies text, cursor and selection into the display after
 * each change, and vertical keys and mouse positions are worked out on the display's wrapped
 * layout and sent back to the line edit as character positions.
 */
#include "CajaVariasLineas.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// The wrapped display: it never takes the focus or the mouse, and draws the cursor while the box
// it shows has the focus.
class Pantalla : public QPlainTextEdit {
  public:
    explicit Pantalla(QWidget* caja) : QPlainTextEdit(caja), caja_(caja) {
        setReadOnly(true);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setContextMenuPolicy(Qt::NoContextMenu);
    }

  protected:
    // A read-only display without focus shows no cursor of its own, so a 1-pixel bar in the text
    // colour is drawn at cursorRect. This happens only while the box has the focus and nothing is
    // selected.
    void paintEvent(QPaintEvent* evento) override {
        QPlainTextEdit::paintEvent(evento);
        if (!caja_->hasFocus() || textCursor().hasSelection()) return;
        QPainter pintor(viewport());
        const QRect cursor = cursorRect();
        pintor.fillRect(QRect(cursor.left(), cursor.top(), 1, cursor.height()), palette().text());
    }

  private:
    QWidget* caja_;
};

} // namespace

// The display is a child of the box and is sized over it in resizeEvent. Without its own frame,
// the box shows only the display.
CajaVariasLineas::CajaVariasLineas(QWidget* padre) : QLineEdit(padre), vista_(new Pantalla(this)) {
    setFrame(false);
    // the selection looks the same whether or not the display has the focus (it never has)
    QPalette paleta = vista_->palette();
    paleta.setColor(QPalette::Inactive, QPalette::Highlight,
                    paleta.color(QPalette::Active, QPalette::Highlight));
    paleta.setColor(QPalette::Inactive, QPalette::HighlightedText,
                    paleta.color(QPalette::Active, QPalette::HighlightedText));
    vista_->setPalette(paleta);
    connect(this, &QLineEdit::textChanged, this, [this] { Mostrar(); });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { Mostrar(); });
    connect(this, &QLineEdit::selectionChanged, this, [this] { Mostrar(); });
}

// Counts the display's wrapped lines, for example 3 for one paragraph wrapped twice. A block with
// no layout yet counts as one line.
int CajaVariasLineas::LineasVisibles() const {
    int lineas = 0;
    for (QTextBlock bloque = vista_->document()->firstBlock(); bloque.isValid(); bloque = bloque.next())
        lineas += bloque.layout() ? bloque.layout()->lineCount() : 1;
    return lineas;
}

void CajaVariasLineas::Mostrar() {
    // The text is set again only when it differs, because setPlainText resets the display's cursor
    // and scrolling.
    if (vista_->toPlainText() != text()) vista_->setPlainText(text());
    QTextCursor cursor(vista_->document());
    if (hasSelectedText()) {
        const int inicio = selectionStart();
        const int fin = inicio + int(selectedText().size());
        // The anchor is the end of the selection away from the cursor. Example: for characters 3
        // to 8 with the cursor at 3, the anchor is 8 and the position is 3, so the display
        // highlights the same span with its cursor at the same end.
        cursor.setPosition(cursorPosition() == inicio ? fin : inicio);
        cursor.setPosition(cursorPosition(), QTextCursor::KeepAnchor);
    } else {
        // With no selection, the position is capped at the text's length so the display's cursor
        // cannot go past its last character.
        cursor.setPosition(std::min(cursorPosition(), int(text().size())));
    }
    vista_->setTextCursor(cursor);
    vista_->ensureCursorVisible();
    vista_->viewport()->update();
}

// Maps a point in the box's coordinates to the display's viewport and returns the character
// position there in the wrapped text.
int CajaVariasLineas::PosicionEn(const QPoint& punto) const {
    return vista_->cursorForPosition(vista_->viewport()->mapFrom(this, punto)).position();
}

// Up and Down move by one wrapped line in the display. Every other key goes to the line edit
// unchanged.
void CajaVariasLineas::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() != Qt::Key_Up && evento->key() != Qt::Key_Down) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    QTextCursor cursor = vista_->textCursor();
    const bool extender = evento->modifiers() & Qt::ShiftModifier;
    cursor.movePosition(evento->key() == Qt::Key_Up ? QTextCursor::Up : QTextCursor::Down,
                        extender ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    if (extender)
        setSelection(cursor.anchor(), cursor.position() - cursor.anchor());
    else
        setCursorPosition(cursor.position());
    evento->accept();
}

// A left click places the cursor at the wrapped position under the mouse and remembers it as
// ancla_. Shift-click selects from the last ancla_ and keeps it. Other buttons go to the line
// edit.
void CajaVariasLineas::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(evento);
        return;
    }
    const int posicion = PosicionEn(evento->position().toPoint());
    if (evento->modifiers() & Qt::ShiftModifier) {
        setSelection(ancla_, posicion - ancla_);
        return;
    }
    ancla_ = posicion;
    setCursorPosition(posicion);
}

// Dragging with the left button selects from ancla_ to the position under the mouse.
void CajaVariasLineas::mouseMoveEvent(QMouseEvent* evento) {
    if (!(evento->buttons() & Qt::LeftButton)) return;
    setSelection(ancla_, PosicionEn(evento->position().toPoint()) - ancla_);
}

// Selects the display's word under the mouse and copies that span into the line edit.
void CajaVariasLineas::mouseDoubleClickEvent(QMouseEvent* evento) {
    QTextCursor cursor =
        vista_->cursorForPosition(vista_->viewport()->mapFrom(this, evento->position().toPoint()));
    cursor.select(QTextCursor::WordUnderCursor);
    setSelection(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
}

void CajaVariasLineas::resizeEvent(QResizeEvent* evento) {
    QLineEdit::resizeEvent(evento);
    // The display covers the whole box. Mostrar then runs so the cursor stays visible after the
    // text wraps again.
    vista_->setGeometry(rect());
    Mostrar();
}

void CajaVariasLineas::focusInEvent(QFocusEvent* evento) {
    QLineEdit::focusInEvent(evento);
    Mostrar();
}

void CajaVariasLineas::focusOutEvent(QFocusEvent* evento) {
    QLineEdit::focusOutEvent(evento);
    // Repainting removes the drawn cursor, since paintEvent draws it only while the box has the
    // focus.
    vista_->viewport()->update();
}
