/*
 * Converts between the field's Unicode text and the Windows-1252 bytes of the scripts, and reports
 * edits and focus loss as signals. Text set by code passes through setShownText, which mutes
 * edited, so only other changes count as edits.
 */
#include "scripts/qt/script_text_field.h"

#include <QFocusEvent>

#include "platform/qt/qt_text.h"

namespace tarvo {

namespace {

constexpr char kSubstitute = '\x1A';

} // namespace

std::string scriptFieldBytes(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()) + 8);
    const QList<uint> points = text.toUcs4();
    for (uint point : points) {
        if (point == '\n') {
            out += "\r\n";
        } else if (point < 0x80) {
            out += static_cast<char>(point);
        } else {
            // A real question mark is below 0x80 and never gets here, so "?" as the result means
            // the character could not be converted.
            const std::string byte =
                platform::toCp1252(QString::fromUcs4(reinterpret_cast<const char32_t*>(&point), 1));
            out += byte.size() == 1 && byte != "?" ? byte[0] : kSubstitute;
        }
    }
    return out;
}

ScriptTextField::ScriptTextField(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!quiet_) emit edited();
    });
}

std::string ScriptTextField::scriptText() const { return scriptFieldBytes(toPlainText()); }

// "a\r\nb" is shown from "a\nb"; a CR without a following LF is passed on.
void ScriptTextField::setScriptText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue; // CR LF becomes the field's own line break
        text += bytes[i];
    }
    setShownText(platform::fromCp1252(text));
}

void ScriptTextField::setShownText(const QString& text) {
    // setPlainText emits textChanged before it returns, so the flag covers exactly this change.
    quiet_ = true;
    setPlainText(text);
    quiet_ = false;
}

void ScriptTextField::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason) emit left();
}

void releaseScriptFields(QWidget& window) {
    // The focus must go before the disconnect below, or the last left signal would not reach the
    // window.
    if (QWidget* focused = window.focusWidget(); qobject_cast<ScriptTextField*>(focused)) focused->clearFocus();
    for (ScriptTextField* field : window.findChildren<ScriptTextField*>())
        QObject::disconnect(field, nullptr, &window, nullptr);
}

} // namespace tarvo
