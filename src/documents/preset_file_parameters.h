#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace tarvo {

// The parameter numbers of the unit's main table ("para") that a preset file
// holds, in file order: one list per processing style.
inline constexpr std::array<uint32_t, 133> kFmPresetFileParameters{
    961, 746, 747, 751, 754, 753, 752, 749, 748, 750, 757, 756, 755, 781, 782, 761, 762, 766, 769, 768, 767, 764, 763,
    765, 772, 771, 770, 921, 922, 923, 924, 926, 801, 806, 807, 803, 804, 805, 808, 802, 811, 809, 810, 812, 821, 826,
    827, 823, 824, 825, 828, 822, 831, 829, 830, 832, 833, 927, 841, 846, 847, 843, 844, 845, 848, 842, 851, 849, 850,
    869, 870, 871, 863, 864, 867, 868, 865, 862, 866, 861, 909, 910, 911, 903, 904, 907, 908, 905, 902, 906, 901, 941,
    943, 942, 944, 951, 952, 666, 665, 664, 668, 669, 667, 670, 663, 672, 671, 675, 674, 673, 662, 798, 796, 797, 791,
    795, 792, 794, 793, 931, 935, 934, 932, 684, 686, 685, 977, 978, 979, 980, 974, 975, 976,
};

namespace detail {
constexpr std::array<uint32_t, 6> kFmOnlyPresetParameters{961, 943, 931, 935, 934, 932};
constexpr uint32_t kAmOnlyPresetParameter = 354;
constexpr uint32_t kAmOnlyParameterFollows = 770;

constexpr std::array<uint32_t, 128> makeAmPresetFileParameters() {
    std::array<uint32_t, 128> out{};
    size_t n = 0;
    for (uint32_t number : kFmPresetFileParameters) {
        if (std::find(kFmOnlyPresetParameters.begin(), kFmOnlyPresetParameters.end(), number) !=
            kFmOnlyPresetParameters.end())
            continue;
        out[n++] = number;
        if (number == kAmOnlyParameterFollows) out[n++] = kAmOnlyPresetParameter;
    }
    return out;
}
} // namespace detail

// The AM list: the FM list without the parameters AM lacks (961, 943, 931,
// 935, 934, 932), with 354 between 770 and 921.
inline constexpr std::array<uint32_t, 128> kAmPresetFileParameters = detail::makeAmPresetFileParameters();

// The most pairs a preset file holds: those of the longer list. A file of
// either style loads on a unit of the other, so both lengths are allowed.
inline constexpr size_t kMaxPresetFilePairs = std::max(kFmPresetFileParameters.size(), kAmPresetFileParameters.size());

// The list a save or load uses, selected from the panel's style before each.
// A style that is neither FM nor AM keeps the list selected before; before
// any selection the list is empty.
class PresetFileParameters {
public:
    void select(int32_t style);
    std::span<const uint32_t> numbers() const { return numbers_; }

private:
    std::span<const uint32_t> numbers_;
};

} // namespace tarvo
