// The history and team pages as the program serves them from their one shell: each
// names its own script, page and heading, loads no script but files of the panel's own
// (the Content-Security-Policy refuses inline ones), and keeps no placeholder.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "screen/web/page/PageFiles.h"

namespace telvane::testing {
namespace {

const PageFile* Served(const std::vector<PageFile>& files, const std::string& path) {
    const auto found = std::find_if(files.begin(), files.end(), [&](const PageFile& f) { return f.path == path; });
    return found != files.end() ? &*found : nullptr;
}

TEST(PageShellTest, EachPageOfTheShellLoadsItsOwnScriptFromThePanelOnly) {
    const std::vector<PageFile> files = DashboardPageFiles();
    const std::regex scriptTag("<script([^>]*)>([^<]*)</script>");
    const std::regex source(" src=\"([^\"]+)\"");
    for (const std::string page : {"sessions", "laps", "stint", "compare", "team"}) {
        SCOPED_TRACE(page);
        const PageFile* html = Served(files, "/" + page + ".html");
        ASSERT_NE(html, nullptr);
        EXPECT_EQ(html->contentType, "text/html; charset=utf-8");
        EXPECT_EQ(html->body.find('@'), std::string::npos) << "a placeholder left";
        EXPECT_NE(html->body.find("<body data-page=\"" + page + "\">"), std::string::npos);
        EXPECT_NE(html->body.find("data-w=\"" + page + "\""), std::string::npos);
        std::vector<std::string> scripts;
        for (auto tag = std::sregex_iterator(html->body.begin(), html->body.end(), scriptTag); tag != std::sregex_iterator();
             ++tag) {
            EXPECT_EQ((*tag)[2].str(), "") << "an inline script";
            const std::string attributes = (*tag)[1].str();
            std::smatch src;
            ASSERT_TRUE(std::regex_search(attributes, src, source)) << attributes;
            scripts.push_back(src[1].str());
            EXPECT_NE(Served(files, "/" + scripts.back()), nullptr) << scripts.back() << " is not served";
        }
        ASSERT_FALSE(scripts.empty());
        EXPECT_EQ(scripts.back(), page + ".js");
    }
}

}  // namespace
}  // namespace telvane::testing
