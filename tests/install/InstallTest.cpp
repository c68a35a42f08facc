// The panel installed as a Linux user installs it, with `cmake --install` into a prefix or
// from the Debian package: the tree it lays down, the desktop entry, the package's
// declared dependencies, and the installed program run from a folder it cannot write,
// finding its pictures under the prefix and keeping its settings in the user's
// configuration folder.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>

#include <filesystem>
#include <fstream>
#include <map>

#include "tests/support/WritesRefused.h"
#include "tests/support/FileOpens.h"
#include "tests/support/InstalledTree.h"
#include "tests/support/RelayFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/WaitFor.h"

namespace telvane::testing {
namespace {

namespace fs = std::filesystem;

// The host simulator with the real plugin and a panel, started together, take a few
// seconds to reach the car picture; the deadline only stops a broken run.
constexpr int kStartDeadlineMs = 20000;

std::vector<std::string> ExpectedTree() {
    std::vector<std::string> files{
        "bin/TelvaneScreen",
        std::string(TELVANE_INSTALL_LIBDIR) + "/telvane/libTelvanePluginEasy.so",
        "share/applications/telvane-screen.desktop",
        "share/telvane/CarSkin.gif",
        "share/telvane/carskins.ini",
        "share/telvane/carskins/formula_f3.png",
        "share/telvane/carskins/gt_rs.png",
        "share/telvane/telvaneSkin.jpg",
    };
    for (const char* size : {"32x32", "48x48", "64x64", "128x128", "256x256"}) {
        files.push_back(std::string("share/icons/hicolor/") + size + "/apps/telvane-screen.png");
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The keys of a desktop entry's main group.
std::map<std::string, std::string> DesktopEntry(const fs::path& file) {
    std::map<std::string, std::string> keys;
    std::ifstream in(file);
    std::string line;
    bool main = false;
    while (std::getline(in, line)) {
        if (line.starts_with('[')) main = line == "[Desktop Entry]";
        const auto equals = line.find('=');
        if (main && equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

// An environment variable set for as long as the object lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        qputenv(name, QByteArray::fromStdString(value));
    }
    ~ScopedVariable() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

class Install : public RelayFixture {
protected:
    fs::path Installed() {
        const fs::path prefix = folder / "prefix";
        const ToolRun install = InstallBuild(prefix);
        EXPECT_EQ(install.exitCode, 0) << install.output;
        return prefix;
    }

    // The installed panel, as a user who may not write its folder, beside the build's host
    // simulator driving the installed plugin: it opens the skins and the picture of the
    // first car under share/telvane, and its settings file appears in a fresh
    // XDG_CONFIG_HOME, in a folder of the user's own.
    void ExpectPanelRunsFromReadOnlyFolder(const fs::path& prefix) {
        const fs::path pictures = prefix / "share" / "telvane";
        const fs::path config = folder / ("config-" + prefix.filename().string());
        fs::create_directory(config);
        fs::permissions(config, fs::perms::all);  // the user "nobody" makes its folder there
        const ScopedVariable configHome("XDG_CONFIG_HOME", config.string());
        FileOpens opens(prefix, {pictures, pictures / "carskins"});
        ASSERT_TRUE(opens.watching());
        const ReadOnlyPaths readOnly({prefix / "bin"});

        const fs::path plugin = prefix / TELVANE_INSTALL_LIBDIR / "telvane" / "libTelvanePluginEasy.so";
        ChildProcess host(BuiltProgram("TelvaneHostSim"), {"--plugin", plugin.string(), "--speedup", "4"},
                          ChildProcess::User::Nobody);
        ChildProcess panel(prefix / "bin" / "TelvaneScreen", {}, ChildProcess::User::Nobody);
        ASSERT_TRUE(host.started());
        ASSERT_TRUE(panel.started());

        for (const char* skin : {"share/telvane/CarSkin.gif", "share/telvane/telvaneSkin.jpg"}) {
            EXPECT_TRUE(WaitFor([&] { return opens.Opened(skin); }, kStartDeadlineMs))
                << skin << "\n" << panel.errorOutput();
        }
        EXPECT_TRUE(WaitFor([&] { return opens.Opened("share/telvane/carskins/formula_f3.png"); }, kStartDeadlineMs))
            << "the first car's picture was not read; host simulator: " << host.errorOutput();
        EXPECT_TRUE(opens.Opened("share/telvane/carskins.ini"));

        const fs::path settings = config / "telvane" / "rFactor Telvane.ini";
        EXPECT_TRUE(WaitFor([&] { return StoredBytes(settings).find("[MaxMin]") != std::string::npos; }))
            << panel.errorOutput();
        EXPECT_EQ(fs::status(settings.parent_path()).permissions(), fs::perms::owner_all);
        EXPECT_EQ(FilesUnder(prefix / "bin"), std::vector<std::string>{"TelvaneScreen"});
        EXPECT_TRUE(panel.running()) << panel.errorOutput();
        EXPECT_TRUE(host.running()) << host.errorOutput();
    }
};

TEST_F(Install, LaysDownTheProgramItsPicturesThePluginTheDesktopEntryAndTheIcons) {
    const fs::path prefix = Installed();
    const std::vector<std::string> files = FilesUnder(prefix);
    ASSERT_EQ(files, ExpectedTree());
    EXPECT_NE(fs::status(prefix / "bin" / "TelvaneScreen").permissions() & fs::perms::others_exec, fs::perms::none);

    // Each icon is the logo at the size its folder names.
    const QRegularExpression iconName("^share/icons/hicolor/(\\d+)x\\1/apps/");
    for (const std::string& file : files) {
        const auto match = iconName.match(QString::fromStdString(file));
        if (!match.hasMatch()) continue;
        const int size = match.captured(1).toInt();
        EXPECT_EQ(QImage(QString::fromStdString((prefix / file).string())).size(), QSize(size, size)) << file;
    }

    // The desktop entry starts the installed program and shows the installed icon.
    auto entry = DesktopEntry(prefix / "share" / "applications" / "telvane-screen.desktop");
    EXPECT_TRUE(fs::exists(prefix / "bin" / entry["Exec"])) << entry["Exec"];
    EXPECT_TRUE(fs::exists(prefix / "share" / "icons" / "hicolor" / "48x48" / "apps" / (entry["Icon"] + ".png")))
        << entry["Icon"];
}

TEST_F(Install, TheDesktopEntryPassesDesktopFileValidate) {
    if (std::string(TELVANE_DESKTOP_FILE_VALIDATE).empty()) {
        GTEST_SKIP() << "desktop-file-validate is missing: install desktop-file-utils (scripts/setup)";
    }
    const ToolRun validate = RunTool(TELVANE_DESKTOP_FILE_VALIDATE, {TELVANE_SOURCE_DIR "/assets/telvane-screen.desktop"});
    EXPECT_EQ(validate.exitCode, 0) << validate.output;
    EXPECT_EQ(validate.output, "");  // no warnings or hints either
}

TEST_F(Install, TheInstalledPanelFindsItsPicturesAndKeepsItsSettingsPerUser) {
    ExpectPanelRunsFromReadOnlyFolder(Installed());
}

TEST_F(Install, TheDebianPackageDeclaresItsDependenciesAndHoldsTheInstalledTree) {
    ToolRun cpack;
    const fs::path package = MakeDebianPackage(folder / "package", cpack);
    ASSERT_FALSE(package.empty()) << cpack.output;

    const ToolRun fields = RunTool("dpkg-deb", {"--field", QString::fromStdString(package.string()), "Package",
                                                 "Version", "Section", "Depends"});
    ASSERT_EQ(fields.exitCode, 0) << fields.output;
    for (const char* field : {"Package: telvane\n", "Version: " TELVANE_VERSION "\n", "Section: games\n"}) {
        EXPECT_NE(fields.output.find(field), std::string::npos) << field << "in\n" << fields.output;
    }
    // The Qt libraries from dpkg-shlibdeps, the fallback font from the package's own list.
    const QRegularExpression depends("^Depends: (.*)$", QRegularExpression::MultilineOption);
    const QString declared = depends.match(QString::fromStdString(fields.output)).captured(1);
    for (const char* library : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6network6", "libc6",
                                "libstdc++6", "fonts-dejavu-core"}) {
        EXPECT_TRUE(declared.contains(QRegularExpression(QStringLiteral("(^|, )%1( |,|$)")
                                                             .arg(QRegularExpression::escape(library)))))
            << library << " in " << declared.toStdString();
    }

    const fs::path root = folder / "unpacked";
    const ToolRun unpack = RunTool("dpkg-deb", {"--extract", QString::fromStdString(package.string()),
                                                QString::fromStdString(root.string())});
    ASSERT_EQ(unpack.exitCode, 0) << unpack.output;
    std::vector<fs::path> top;
    for (const auto& entry : fs::directory_iterator(root)) top.push_back(entry.path().filename());
    EXPECT_EQ(top, std::vector<fs::path>{"usr"}) << "everything under /usr";
    ASSERT_EQ(FilesUnder(root / "usr"), ExpectedTree());
    ExpectPanelRunsFromReadOnlyFolder(root / "usr");
}

}  // namespace
}  // namespace telvane::testing
