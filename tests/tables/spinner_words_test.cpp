/*
 * Pins which word sits at which index of SpinnerWords and that the named start constants point at
 * the right runs. A word added or removed in the middle shifts the later ones and fails here.
 */
#include "tables/spinner_words.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvo {
namespace {

TEST(SpinnerWords, RunsAreInTheirPlaces) {
    // The size is asserted first because the checks below read up to index 116.
    ASSERT_EQ(SpinnerWords.size(), 117u);
    for (int i = 0; i <= 12; ++i) EXPECT_EQ(SpinnerWords[i], std::to_string(i));
    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i) EXPECT_STREQ(SpinnerWords[kSpinnerMonths + i], months[i]);
    EXPECT_STREQ(SpinnerWords[kSpinnerAm], "am");
    EXPECT_STREQ(SpinnerWords[26], "pm");
    const char* days[] = {"M-F", "S-S", "All", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (int i = 0; i < 10; ++i) EXPECT_STREQ(SpinnerWords[kSpinnerDays + i], days[i]);
    EXPECT_STREQ(SpinnerWords[37], ":");
    EXPECT_STREQ(SpinnerWords[38], " . ");
    EXPECT_STREQ(SpinnerWords[39], " ");
    EXPECT_STREQ(SpinnerWords[kSpinnerFormats], "A-C");
    EXPECT_STREQ(SpinnerWords[46], "No Process");
    EXPECT_STREQ(SpinnerWords[49], "Urban");
    EXPECT_STREQ(SpinnerWords[kSpinnerNameChars], " ");
    // Capitals fill 51 to 76, small letters 77 to 102 and the digits 103 to 112, so "ins" follows
    // directly at 113.
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(SpinnerWords[51 + i], std::string(1, static_cast<char>('A' + i)));
        EXPECT_EQ(SpinnerWords[77 + i], std::string(1, static_cast<char>('a' + i)));
    }
    for (int i = 0; i < 10; ++i) EXPECT_EQ(SpinnerWords[103 + i], std::string(1, static_cast<char>('0' + i)));
    EXPECT_STREQ(SpinnerWords[113], "ins");
    EXPECT_STREQ(SpinnerWords[114], "del");
    EXPECT_STREQ(SpinnerWords[115], ".");
    EXPECT_STREQ(SpinnerWords[116], " ");
}

} // namespace
} // namespace tarvo
