/*
 * Copies the unit's system parameters between the link and a file. Saving collects every value in
 * memory first and writes the file in one step at the end, so an early return leaves the disk
 * untouched. Loading goes the other way round: it reads all pairs, refuses a wrong format or too
 * many of them, and only then sends values one at a time. Both show progress and pump pending
 * events between values, and messages get the path in Windows-1252.
 */
#include "documents/system_file.h"

#include <cstring>

#include "documents/document_file.h"
#include "documents/document_messages.h"
#include "documents/document_pairs.h"
#include "documents/document_ui.h"
#include "documents/document_writer.h"
#include "link/link.h"
#include "panel/panel.h"
#include "tables/parameter_lists.h"
#include "platform/text_codec.h"

namespace tarvo {

namespace {

using document_text::fillIn;

constexpr int kSystemTable = 1;
constexpr int kFirstSystemControl = 400;

} // namespace

SystemFile::SystemFile(Panel& panel, DocumentUi& ui) : panel_(panel), ui_(ui) {}

void SystemFile::saveSystemFile(const std::string& path) {
    Link* link = panel_.link();
    const std::string shownPath = platform::utf8ToCp1252(path);
    DocumentWriter file;
    file.putByte(kFormat);
    ui_.openProgress(std::string(document_text::kSaveTitle), std::string(document_text::kSaveText),
                     static_cast<int>(SystemParameterList.size()));
    for (size_t i = 0; i < SystemParameterList.size(); ++i) {
        // The list holds control ids, while the link and the file use indices into the system
        // table: id 403 becomes index 3.
        const int index = SystemParameterList[i] - kFirstSystemControl;
        const int32_t value = link ? link->getValue(kSystemTable, index) : 0;
        // A negative value is the link's failure to fetch it, not a value.
        if (value < 0) {
            // The progress window has to be closed on this way out too, or it would stay on screen
            // behind the message.
            ui_.closeProgress();
            ui_.message(fillIn(document_text::kValueNotRead, {shownPath, std::to_string(index)}), MessageIcon::None);
            return;
        }
        file.putPair(static_cast<uint32_t>(index), value);
        ui_.setProgress(static_cast<int>(i));
        ui_.pumpPending();
    }
    ui_.closeProgress();
    // The end pair completes the size: 1 format byte, 23 pairs of 8 bytes and 8 bytes here make
    // 193.
    file.putPair(0, 0);
    const FileWriteResult written = file.save(path);
    if (!written.ok)
        ui_.message(fillIn(document_text::kFailedToSave, {shownPath, std::strerror(written.error)}), MessageIcon::None);
}

int SystemFile::loadSystemFile(const std::string& path) {
    // The question comes before the file is opened, so cancelling costs nothing and no file error
    // is shown.
    if (!ui_.askOkCancel(std::string(document_text::kSystemWillBeLost))) return 0;
    const std::string shownPath = platform::utf8ToCp1252(path);
    DocumentFile file;
    if (!file.openForReading(path)) {
        ui_.message(fillIn(document_text::kFailedToLoad, {shownPath, file.errorText()}), MessageIcon::None);
        return 0;
    }
    // The whole file is read and checked before any value is applied.
    uint8_t format = 0;
    DocumentPairs read;
    // A file without even a format byte is treated as cut short: no pairs are applied, and the
    // message after the loop reports it.
    if (!file.readByte(format)) {
        read.end = DocumentPairs::End::Truncated;
        read.errorText = file.errorText();
    } else if (format != kFormat) {
        ui_.message(fillIn(document_text::kFileCorrupt, {shownPath, document_text::kUnknownFormat}), MessageIcon::None);
        return 0;
    } else {
        // The list's length is the limit, so a file with more pairs ends as TooMany and is refused
        // below.
        read = readDocumentPairs(file, SystemParameterList.size());
    }
    file.close();
    if (read.end == DocumentPairs::End::TooMany) {
        ui_.message(fillIn(document_text::kFileCorrupt, {shownPath, document_text::kTooManyPairs}), MessageIcon::None);
        return 0;
    }

    ui_.openProgress(std::string(document_text::kLoadTitle), std::string(document_text::kLoadText),
                     static_cast<int>(SystemParameterList.size()));
    Link* link = panel_.link();
    int position = 0;
    for (const DocumentPairs::Pair& pair : read.pairs) {
        // The pause comes before each value is sent and spaces them 30 ms apart, so 23 pairs take
        // at least 690 ms.
        ui_.pause(kPairPauseMs);
        // The link ignores indices outside its table and values above 32767.
        if (link && pair.number < static_cast<uint32_t>(ValueCells::tableSize(kSystemTable)))
            link->setValue(kSystemTable, static_cast<int>(pair.number), pair.value);
        ui_.setProgress(++position);
        ui_.pumpPending();
    }
    // A file that ends early is not refused: the pairs read from it have been applied by now, and
    // the result is still 1.
    if (read.end == DocumentPairs::End::Truncated)
        ui_.message(fillIn(document_text::kFileCorrupt, {shownPath, read.errorText}), MessageIcon::None);
    ui_.closeProgress();
    // The display is brought up to date once, after the last value, instead of for each pair.
    panel_.blockWindows().refresh(true);
    panel_.drawPanel();
    return 1;
}

} // namespace tarvo
