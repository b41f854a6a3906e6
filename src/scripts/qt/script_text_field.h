#pragma once
#include <QPlainTextEdit>
#include <string>
#include <string_view>

namespace tarvo {

// A multi-line field of a script editor. It speaks Windows-1252 bytes with
// CR LF line breaks to the editing logic; a character without a Windows-1252
// form is handed on as byte 0x1A (SUB), which the unit's command lines refuse,
// so it is reported instead of being sent changed. Tab moves the focus.
class ScriptTextField final : public QPlainTextEdit {
    Q_OBJECT
public:
    // The field reads itself back when it loses the focus, also when its
    // window is deactivated (but not for a context menu).
    explicit ScriptTextField(QWidget* parent = nullptr);

    std::string scriptText() const;
    // Replaces the text without counting as an edit.
    void setScriptText(std::string_view bytes);
    // Shows a fixed text (the placeholders of a loading editor).
    void setShownText(const QString& text);

signals:
    // The user changed the text.
    void edited();
    // The field lost the keyboard focus.
    void left();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool quiet_ = false;
};

// For the destructor of a script window: the field that has the focus reads
// itself back now, while the window's editing is still there, and no field
// reports to the window any more. (Without this, the focus leaves the field
// only in QWidget's destructor, after the window's own parts are gone.)
void releaseScriptFields(QWidget& window);

// Windows-1252 bytes for a field's text: "\n" becomes CR LF, a character
// without a Windows-1252 form byte 0x1A.
std::string scriptFieldBytes(const QString& text);

} // namespace tarvo
