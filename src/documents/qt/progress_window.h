#pragma once
#include <QDialog>
#include <string_view>

class QLabel;
class QProgressBar;

namespace tarvo {

// The progress window (2000) of the preset and system file operations:
// modeless, a text (1004) above a bar (2001).
class ProgressWindow final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 2000;
    static constexpr int kTextId = 1004;
    static constexpr int kBarId = 2001;

    explicit ProgressWindow(QWidget* parent = nullptr);

    // Title and text are Windows-1252 bytes; the bar runs from 0 to range.
    void start(std::string_view title, std::string_view text, int range);
    void setPosition(int position);
    int position() const;
    int range() const;

private:
    QLabel* text_;
    QProgressBar* bar_;
};

} // namespace tarvo
