// A settings file in a fresh folder of its own, for the settings-file tests of every
// platform.
#pragma once

#include "screen/core/IniFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace telvane {

namespace fs = std::filesystem;

class IniFileTest : public ::testing::Test {
protected:
    fs::path path() const { return dir_ / "rFactor Telvane.ini"; }

    void Store(const std::string& bytes) const { testing::StoreBytes(path(), bytes); }
    std::string Stored() const { return testing::StoredBytes(path()); }

    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_.path())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    testing::TempDir dir_;
    IniFile ini_{path()};
};

}  // namespace telvane
