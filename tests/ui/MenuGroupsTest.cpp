// The menu groups: each row names its own checkable item, a value the settings can
// hold and a caption, so the menus, the appliers and the settings agree row by row.
#include "screen/ui/MenuGroups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "screen/ui/LanguageTable.h"

namespace telvane {
namespace {

const MenuEntry& EntryOf(MenuItem item) { return MenuTree()[static_cast<std::size_t>(item)]; }

// Every row's item is a checkable item of its own, and all of one group share a menu.
template <class Group>
void ExpectItemsOfTheirOwn(const Group& group, std::set<MenuItem>& taken) {
    for (const auto& row : group) {
        SCOPED_TRACE(EntryOf(row.item).name);
        EXPECT_TRUE(EntryOf(row.item).checkable);
        EXPECT_FALSE(EntryOf(row.item).topLevel);
        EXPECT_TRUE(taken.insert(row.item).second) << "the item is in two rows";
    }
    for (std::size_t i = 1; i < group.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(group[i].item), static_cast<std::size_t>(group[i - 1].item) + 1)
            << "rows in menu order, one after another";
    }
}

TEST(MenuGroupsTest, EveryRowHasAnItemOfItsOwn) {
    std::set<MenuItem> taken;
    ExpectItemsOfTheirOwn(kLanguageItems, taken);
    ExpectItemsOfTheirOwn(kIntervalItems, taken);
    ExpectItemsOfTheirOwn(kConnectionItems, taken);
}

TEST(MenuGroupsTest, EveryLanguageRowStoresALanguageOfItsOwnAndShowsItsCaption) {
    std::set<std::string_view> stored;
    for (const LanguageItem& language : kLanguageItems) {
        SCOPED_TRACE(language.storedValue);
        EXPECT_NE(FindLanguage(language.storedValue), nullptr);
        EXPECT_TRUE(stored.insert(language.storedValue).second);
        EXPECT_FALSE(language.caption.empty());
        EXPECT_EQ(std::string_view(EntryOf(language.item).caption), language.caption);
        // The pages' locale is of the same language, in a region that writes it.
        EXPECT_EQ(language.localeTag.substr(0, language.isoCode.size() + 1), std::string(language.isoCode) + "-");
        EXPECT_EQ(language.localeTag.size(), language.isoCode.size() + 3);
    }
    EXPECT_EQ(LanguageItems().size(), kLanguageItems.size());
    EXPECT_EQ(LanguageItems().data(), kLanguageItems.data());
}

TEST(MenuGroupsTest, EveryIntervalRowIsCaptionedWithItsMilliseconds) {
    for (const IntervalItem& interval : kIntervalItems) {
        SCOPED_TRACE(interval.milliseconds);
        EXPECT_GT(interval.milliseconds, 0);
        EXPECT_EQ(interval.caption, std::to_string(interval.milliseconds) + " ms");
        EXPECT_EQ(std::string_view(EntryOf(interval.item).caption), interval.caption);
    }
}

TEST(MenuGroupsTest, EveryConnectionModeHasOneRowWithACaptionOfItsOwn) {
    std::set<ConnectionMode> modes;
    std::vector<std::string LanguageTexts::*> captions;
    for (const ConnectionItem& connection : kConnectionItems) {
        SCOPED_TRACE(EntryOf(connection.item).name);
        EXPECT_TRUE(modes.insert(connection.mode).second);
        ASSERT_NE(connection.caption, nullptr);
        EXPECT_EQ(std::find(captions.begin(), captions.end(), connection.caption), captions.end());
        captions.push_back(connection.caption);
        EXPECT_FALSE((FindLanguage("English")->*connection.caption).empty());
    }
    EXPECT_EQ(modes, (std::set<ConnectionMode>{ConnectionMode::None, ConnectionMode::Server, ConnectionMode::Client}));
}

}  // namespace
}  // namespace telvane
