// Arbitrary record payloads fed to the decoder directly, with any type and
// length, and every store the type changes read back as the accessors do.
// (Whole byte streams from the unit go through the reader itself in
// link_reader_fuzzer.)
#include <cstddef>
#include <cstdint>
#include <vector>

#include "link/reports/link_stores.h"
#include "link/reports/record_decoder.h"
#include "link/reports/value_cells.h"
#include "store_read_back.h"

namespace {

constexpr uint8_t kTypeBits = 0x0F;
constexpr uint8_t kResetByte = 0x7F; // a first byte that forgets every store afterwards

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarvo;
    static LinkStores stores; // kept across inputs, as across one connection's reports
    static ValueCells cells;
    if (size == 0) return 0;
    // The low nibble of the first byte is the record type, the rest its
    // payload, copied so that the sanitizers see its exact end.
    const int type = data[0] & kTypeBits;
    std::vector<uint8_t> payload(data + 1, data + size);
    decodeRecordPayload(stores, cells, type, payload.data(), payload.size());
    fuzz::readBack(type, stores, cells);
    if (data[0] == kResetByte) {
        stores.reset();
        cells.setAllUnknown();
    }
    return 0;
}
