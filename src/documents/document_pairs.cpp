/*
 * Collects pairs from a file until a pair numbered 0, a failed read or one pair too many ends the
 * loop.
 */
#include "documents/document_pairs.h"

#include "documents/document_file.h"

namespace tarvo {

DocumentPairs readDocumentPairs(DocumentFile& file, size_t limit) {
    DocumentPairs read;
    while (true) {
        uint32_t number = 0;
        int32_t value = 0;
        if (!file.readPair(number, value)) {
            read.end = DocumentPairs::End::Truncated;
            read.errorText = file.errorText();
            return read;
        }
        // Tested before the limit, so exactly limit pairs followed by the end pair are accepted.
        if (number == 0) return read;
        if (read.pairs.size() == limit) {
            read.pairs.clear();
            read.end = DocumentPairs::End::TooMany;
            return read;
        }
        read.pairs.push_back({number, value});
    }
}

} // namespace tarvo
