// How far the reader reads ahead inside an info record: the rest of a record
// comes in one read when it has arrived, and no read takes a byte of what
// follows the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "link/link.h"
#include "link/reports/link_stores.h"
#include "link/support/link_fixture.h"
#include "link/transport/transport.h"

namespace tarvo {
namespace {

using Bytes = std::vector<uint8_t>;

// Delivers all that is asked for at once (everything has arrived) and keeps
// where each read began and how many bytes it took.
class EagerTransport final : public Transport {
public:
    struct Read {
        size_t start;
        size_t got;
    };
    explicit EagerTransport(const std::string& bytes) : Transport(Tcp), bytes_(bytes.begin(), bytes.end()) {}

    bool open() override {
        setOpen(true);
        return true;
    }
    bool close() override {
        setOpen(false);
        return true;
    }
    bool write(const uint8_t*, size_t count, size_t& written) override {
        written = count;
        return true;
    }
    bool read(uint8_t* buffer, size_t count, size_t& got, int) override {
        got = std::min(count, bytes_.size() - position_);
        if (got > 0) std::memcpy(buffer, bytes_.data() + position_, got);
        reads_.push_back({position_, got});
        position_ += got;
        if (position_ >= bytes_.size()) setOpen(false);
        return true;
    }
    const std::vector<Read>& reads() const { return reads_; }

private:
    Bytes bytes_;
    size_t position_ = 0;
    std::vector<Read> reads_;
};

constexpr int kMeterType = 1;   // no trailer
constexpr int kVersionType = 4; // with trailer
constexpr size_t kMeterCount = ValueCells::kMeterCount;

Bytes meterPayload() {
    Bytes payload;
    for (size_t i = 0; i < kMeterCount; ++i) payload.push_back(static_cast<uint8_t>(i * 7 + 3));
    return payload;
}

struct Case {
    const char* name;
    int type;
    Bytes payload;
    size_t lineEndAt; // where "\r\n" goes into the record's characters; 0: none
    size_t mostReads; // reads that touch the record, at most
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class RecordReadAhead : public ::testing::TestWithParam<Case> {};

TEST_P(RecordReadAhead, TheRestOfARecordComesInOneReadAndNoReadPassesItsEnd) {
    const Case& c = GetParam();
    const std::vector<uint8_t> encoded = info_record::encode(c.type, c.payload);
    std::string record(encoded.begin(), encoded.end());
    if (c.lineEndAt > 0) record.insert(c.lineEndAt, "\r\n");
    const std::string before = "\r\nWork: Done!\r\n";
    const std::string after = "\r\nnext line\r\n" + test::recordBytes(kMeterType, Bytes(kMeterCount, 1)) + "\r\n";
    const size_t recordStart = before.size();
    const size_t recordEnd = recordStart + record.size();

    Link link;
    EagerTransport source(before + record + after);
    ASSERT_TRUE(source.open());
    ASSERT_TRUE(link.readStream(source));

    size_t touching = 0;
    for (const auto& read : source.reads()) {
        const size_t end = read.start + read.got;
        if (read.start < recordEnd && end > recordStart) ++touching;
        if (read.start >= recordStart && read.start < recordEnd) {
            EXPECT_LE(end, recordEnd) << c.name << ": a read from " << read.start << " took bytes after the record";
        }
    }
    EXPECT_LE(touching, c.mostReads) << c.name;
    if (c.type == kMeterType) {
        // The last record (all ones) came after it: the first record's readings
        // were read correctly if the cells went through both.
        EXPECT_EQ(link.cells().meter(0), 1) << c.name;
        EXPECT_EQ(link.errorCount(), 0) << c.name;
    } else {
        SharedLock::Exclusive hold(link.stores().versionLock);
        EXPECT_EQ(link.stores().version.text(25), "FM7.5 2.31") << c.name;
        EXPECT_EQ(link.errorCount(), 0) << c.name;
    }
}

// Read three bytes at a time, a record of 30 readings takes 15 reads.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordReadAhead,
    ::testing::Values(Case{"meters", kMeterType, meterPayload(), 0, 3},
                      Case{"meters with a line end inside", kMeterType, meterPayload(), 12, 5},
                      Case{"version with its trailer", kVersionType, test::versionPayload("FM7.5 2.31"), 0, 3},
                      Case{"version with a line end inside", kVersionType, test::versionPayload("FM7.5 2.31"), 20, 5}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A record's readings arrive whole in the cells, whatever the read-ahead.
TEST(RecordReadAheadValues, EveryReadingOfAMeterRecordIsStored) {
    const std::vector<uint8_t> encoded = info_record::encode(kMeterType, meterPayload());
    Link link;
    EagerTransport source("\r\n" + std::string(encoded.begin(), encoded.end()) + "\r\nend\r\n");
    ASSERT_TRUE(source.open());
    ASSERT_TRUE(link.readStream(source));
    for (size_t i = 0; i < kMeterCount; ++i) EXPECT_EQ(link.cells().meter(static_cast<int>(i)), i * 7 + 3) << i;
}

} // namespace
} // namespace tarvo
