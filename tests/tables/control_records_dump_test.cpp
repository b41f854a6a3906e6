#include "tables/control_records.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tarvo {
namespace {

// A caption with its line breaks and quotes written out, so that one record
// stays on one line of the dump.
std::string quoted(const char* s) {
    std::string out = "\"";
    for (const char* p = s; *p; ++p) {
        switch (*p) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default: out += *p;
        }
    }
    return out + "\"";
}

std::string textOf(const ControlRecord& r) {
    std::ostringstream out;
    switch (r.text.kind) {
    case RecordText::Kind::None: out << "none"; break;
    case RecordText::Kind::Caption: out << "caption " << (r.text.caption ? quoted(r.text.caption) : "null"); break;
    case RecordText::Kind::Points:
        out << "points";
        for (int32_t i = 0; r.text.points && i < r.arg1; ++i)
            out << ' ' << r.text.points[i].x << ',' << r.text.points[i].y;
        break;
    case RecordText::Kind::Number: out << "number " << r.text.number; break;
    case RecordText::Kind::PickCallback: out << "pick"; break;
    }
    return out.str();
}

// One line per record: every one of its nine fields, the text with its kind.
std::string dumpOf(int index, const ControlRecord& r) {
    std::ostringstream out;
    out << index << " page " << r.pageId << " type " << r.widgetType << " id " << r.controlId << " at " << r.x << ','
        << r.y << " args " << r.arg1 << ' ' << r.arg2 << ' ' << r.arg3 << " text " << textOf(r);
    return out.str();
}

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The constant table, field by field, against the dump kept beside this
// test: any changed field, record order or caption shows as a differing line.
TEST(ControlRecords, EveryFieldOfEveryRecordIsAsDumped) {
    const std::vector<std::string> expected = linesOf(TARVO_TABLES_TEST_DATA "/control_records.txt");
    ASSERT_EQ(expected.size(), kControlRecords.size());
    for (size_t i = 0; i < kControlRecords.size(); ++i)
        EXPECT_EQ(dumpOf(static_cast<int>(i), kControlRecords[i]), expected[i]);
}

} // namespace
} // namespace tarvo
