#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvo {

class DocumentFile;

// The (number, value) pairs of a preset or system file, read in full before
// any of them is applied.
struct DocumentPairs {
    enum class End {
        EndPair,   // the end pair (0, 0) closed the list
        Truncated, // the file ended inside a pair or before the end pair
        TooMany,   // more pairs than the kind of file ever holds
    };
    struct Pair {
        uint32_t number;
        int32_t value;
    };

    std::vector<Pair> pairs;
    End end = End::EndPair;
    // Why the read of a truncated file stopped.
    std::string errorText;
};

// Reads pairs up to the end pair; a file with more than limit pairs before
// it is not read further (TooMany, pairs left empty).
DocumentPairs readDocumentPairs(DocumentFile& file, size_t limit);

} // namespace tarvo
