#pragma once
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "documents/file_preset.h"
#include "documents/preset_file.h"
#include "support/document_bytes.h"
#include "support/fake_document_ui.h"
#include "support/temp_folder.h"
#include "documents/system_file.h"
#include "link/link.h"
#include "panel/panel.h"

namespace tarvo::testing {

// A panel with its link (thread running, no unit), the preset and system
// file operations over a recording UI, and a folder for the files.
class DocumentFixture : public ::testing::Test {
protected:
    DocumentFixture() {
        link.startThread();
        panel.buildBasePages();
    }
    ~DocumentFixture() override { link.stopThread(); }

    // A value per position that differs from its neighbours and stays below 32768.
    static int32_t sampleValue(size_t i) { return static_cast<int32_t>((i * 37 + 5) % 30000); }

    // The main table's cells of numbers hold sampleValue(position) (+ offset).
    void fillMainCells(std::span<const uint32_t> numbers, int offset = 0) {
        for (size_t i = 0; i < numbers.size(); ++i)
            ASSERT_EQ(link.setValue(0, static_cast<int>(numbers[i]), sampleValue(i) + offset), 0);
    }
    // A preset file's bytes: its header and one pair of sampleValue per number.
    static DocumentBytes presetBytes(std::string_view name, std::string_view algorithm,
                                     std::span<const uint32_t> numbers, uint8_t format = 2) {
        DocumentBytes b;
        b.byte(format).text(name).text(algorithm);
        for (size_t i = 0; i < numbers.size(); ++i) b.pair(numbers[i], sampleValue(i));
        return b;
    }
    std::string put(const std::string& name, const DocumentBytes& bytes) {
        const std::string path = folder.file(name);
        TempFolder::write(path, bytes.str());
        return path;
    }

    Link link;
    Panel panel{&link};
    FilePreset filePreset;
    FakeDocumentUi ui;
    PresetFile presets{panel, filePreset, ui};
    SystemFile system{panel, ui};
    TempFolder folder;
};

} // namespace tarvo::testing
