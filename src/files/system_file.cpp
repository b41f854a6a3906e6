/*
 * Copies the system parameters between the link's value table and a file on disk. Saving walks
 * SystemParameterList and writes one index and value pair per entry, then a zero pair; loading
 * sets pairs one by one until it reads index 0. Both keep a progress window open meanwhile and
 * pump pending events after each pair, so other code can run between two pairs.
 */
#include "files/system_file.h"

#include "files/document_file.h"
#include "files/document_messages.h"
#include "files/document_ui.h"
#include "link/link.h"
#include "panel/panel.h"
#include "panel/tables/parameter_lists.h"
#include "platform/text_codec.h"

namespace tarvo {

namespace {

using document_text::fillIn;

constexpr int kSystemTable = 1;
// Subtracted from a control id to get the table index: id 405 would give index 5.
constexpr int kFirstSystemControl = 400;

} // namespace

SystemFile::SystemFile(Panel& panel, DocumentUi& ui) : panel_(panel), ui_(ui) {}

void SystemFile::saveSystemFile(const std::string& path)
{
    DocumentFile file;
    if (!file.create(path))
        return;
    Link* link = panel_.link();
    file.putByte(kFormat);
    ui_.openProgress(std::string(document_text::kSaveTitle), std::string(document_text::kSaveText),
                     static_cast<int>(SystemParameterList.size()));
    for (size_t i = 0; i < SystemParameterList.size(); ++i) {
        const int index = SystemParameterList[i] - kFirstSystemControl;
        // Without a link every value is written as 0, so the file still has its full length.
        const int32_t value = link ? link->getValue(kSystemTable, index) : 0;
        file.putPair(static_cast<uint32_t>(index), value);
        ui_.setProgress(static_cast<int>(i));
        ui_.pumpPending();
    }
    ui_.closeProgress();
    file.putPair(0, 0);
}

int SystemFile::loadSystemFile(const std::string& path)
{
    if (!ui_.askOkCancel(std::string(document_text::kSystemWillBeLost)))
        return 0;
    // Converted for the messages only; the file is opened with the path as given.
    const std::string shownPath = platform::utf8ToCp1252(path);
    DocumentFile file;
    if (!file.openForReading(path)) {
        ui_.message(fillIn(document_text::kFailedToLoad, {shownPath, file.errorText()}), MessageIcon::None);
        return 0;
    }
    ui_.openProgress(std::string(document_text::kLoadTitle), std::string(document_text::kLoadText),
                     static_cast<int>(SystemParameterList.size()));
    Link* link = panel_.link();
    uint8_t format = 0;
    bool complete = file.readByte(format);
    int position = 0;
    while (complete) {
        uint32_t index = 0;
        int32_t value = 0;
        // A short read ends the loop, but the pairs already set stay set.
        if (!file.readPair(index, value)) {
            complete = false;
            break;
        }
        if (index == 0)
            break;
        // At 30 ms a pair, 23 pairs add about 0.7 s.
        ui_.pause(kPairPauseMs);
        // The link ignores indices outside its table and values above 32767.
        if (link && index < static_cast<uint32_t>(ValueCells::tableSize(kSystemTable)))
            link->setValue(kSystemTable, static_cast<int>(index), value);
        ui_.setProgress(++position);
        ui_.pumpPending();
    }
    if (!complete)
        ui_.message(fillIn(document_text::kFileCorrupt, {shownPath, file.errorText()}), MessageIcon::None);
    ui_.closeProgress();
    file.close();
    // Runs after an incomplete file too, since some values may have changed.
    panel_.refreshBlockWindows(1);
    panel_.drawPanel();
    return 1;
}

} // namespace tarvo
