// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/CFontScrollView.h"

#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pellora::Views::CFontScrollView;
using Pellora::Views::FontInfo;
using Pellora::Views::FontList;

FontList Fonts(const std::vector<std::u16string>& names)
{
    FontList fonts;
    for (const auto& name : names) {
        fonts.push_back(std::make_shared<FontInfo>(FontInfo{name, name, {}}));
    }
    return fonts;
}

std::vector<std::u16string> Names(const FontList& fonts)
{
    std::vector<std::u16string> names;
    for (const auto& font : fonts) {
        names.push_back(font->FamilyName);
    }
    return names;
}

class CFontScrollViewTest : public ::testing::Test {
protected:
    CFontScrollViewTest()
    {
        mView.SetFonts(Fonts({u"Alpha", u"Beta", u"Gamma"}));
        mView.resize(210, 140);
        mView.OnInitialUpdate();
    }

    Pellora::Testing::UsesApp mApp;
    CFontScrollView mView{96};
};

TEST(FontListOrderTest, SortsByUtf16CodeUnitsWithTheShorterPrefixFirst)
{
    FontList fonts = Fonts({u"b", u"Zeta", u"ab", u"\u00C9cole", u"a", u"B", u"a b"});
    Pellora::Views::SortByFamilyName(fonts);
    EXPECT_EQ(Names(fonts), (std::vector<std::u16string>{u"B", u"Zeta", u"a", u"a b", u"ab", u"b", u"\u00C9cole"}));
}

// Only a trailing " [tag]" after a name is stripped, and names equal after stripping collapse into
// the first one's position; brackets in the middle, a name that is all brackets, or a lone closing
// bracket are kept unchanged, and an empty list stays empty.
TEST(FontListOrderTest, FoundrySuffixesAreDroppedAndEachFamilyListedOnce)
{
    using Pellora::Views::PlainFamilyNames;
    const std::pair<QStringList, QStringList> cases[] = {
        {{"C059 [UKWN]", "C059 [urw]", "DejaVu Sans"}, {"C059", "DejaVu Sans"}},
        {{"Nimbus [urw]", "Nimbus"}, {"Nimbus"}},
        {{"Odd [Name] Font", "[bracketed]", "Trailing ]"}, {"Odd [Name] Font", "[bracketed]", "Trailing ]"}},
        {{}, {}},
    };
    for (const auto& [families, expected] : cases) {
        EXPECT_EQ(PlainFamilyNames(families), expected) << families.join(',').toStdString();
    }
}

// Runs against the machine's real installed fonts, so it needs DejaVu Sans to be present; it
// checks that the list is sorted and that this family has at least one face.
TEST(FontListOrderTest, InstalledFontsAreListedSortedWithTheirFaces)
{
    Pellora::Testing::TestApp();
    const FontList fonts = Pellora::Views::ReadInstalledFonts();
    const std::vector<std::u16string> names = Names(fonts);
    ASSERT_FALSE(names.empty());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    const auto dejaVu = std::find(names.begin(), names.end(), u"DejaVu Sans");
    ASSERT_NE(dejaVu, names.end()) << "fonts-dejavu-core is installed by the set-up";
    // The index found in the name list is reused on the font list; this holds because Names keeps
    // the list's order one-to-one.
    const FontInfo& info = *fonts[static_cast<std::size_t>(dejaVu - names.begin())];
    EXPECT_EQ(info.DisplayName, info.FamilyName);
    EXPECT_FALSE(info.Faces.empty());
}

// The cases run in order on one view, so each expected selection is what the earlier cases left:
// "beta" (other case) and "Gam" (prefix) fail and keep row 2 from "Gamma", and "Arial" keeps row 0
// from "Alpha".
TEST_F(CFontScrollViewTest, SelectFontByNameMatchesExactlyOrLeavesTheSelection)
{
    struct Case {
        const char* label;
        std::u16string name;
        bool found;
        std::int32_t selection;
    };
    const Case cases[] = {
        {"exact name", u"Gamma", true, 2},
        {"other case", u"beta", false, 2},
        {"prefix only", u"Gam", false, 2},
        {"first row", u"Alpha", true, 0},
        {"not installed", u"Arial", false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mView.SelectFontByName(c.name), c.found) << c.label;
        EXPECT_EQ(mView.Selection(), c.selection) << c.label;
        // Whatever the lookup outcome, the reported selected name must be the family name of the
        // currently selected row.
        EXPECT_EQ(mView.GetSelectedFontName(), Names(mView.Fonts())[static_cast<std::size_t>(c.selection)]) << c.label;
    }
}

// At this view's setting, rows are 20 px tall and the three fonts cover y 0 to 59. So y 45 gives
// row 2 (45 / 20), y 25 gives row 1, and y 59 is the last pixel of row 2. A click below the last
// row (y 100 or y 61) selects row 0. The callback must fire once for each of the five clicks.
TEST_F(CFontScrollViewTest, ClicksSelectTheRowUnderThePointAndBelowTheLastRowTheFirst)
{
    int calls = 0;
    mView.SetSelectionCallback([&calls] { ++calls; });
    const std::pair<int, std::int32_t> clicks[] = {{45, 2}, {25, 1}, {100, 0}, {59, 2}, {61, 0}};
    for (const auto& [y, row] : clicks) {
        mView.ClickAt(QPoint(10, y));
        EXPECT_EQ(mView.Selection(), row) << "click at y " << y;
    }
    EXPECT_EQ(calls, 5);
}

// Forty fonts named FontA, FontB and so on are loaded, and OnInitialUpdate is called again so the
// new list is laid out. After scrolling 200 px, a click at y 5 falls on content y 205, which with
// 20-pixel rows is row 10.
TEST_F(CFontScrollViewTest, ScrolledClicksCountFromTheTopOfTheList)
{
    FontList many;
    for (int i = 0; i < 40; ++i) {
        many.push_back(std::make_shared<FontInfo>(FontInfo{u"Font" + std::u16string(1, static_cast<char16_t>(u'A' + i)), {}, {}}));
    }
    mView.SetFonts(many);
    mView.OnInitialUpdate();
    mView.ScrollTo(200);
    mView.ClickAt(QPoint(10, 5));
    EXPECT_EQ(mView.Selection(), 10);
}

// The first grab paints the rows, and the count must still be 1 after a click, so changing the
// selection must not paint the rows again. Pixel y 30 lies in row 1, which the click at y 25
// selects, and should be tinted blue; y 50 lies in unselected row 2 and stays white.
TEST_F(CFontScrollViewTest, RowsAreDrawnOnceAndSelectingOnlyRepaintsTheTint)
{
    mView.show();
    mView.grab();
    ASSERT_EQ(mView.RowPaintings(), 1);
    mView.ClickAt(QPoint(10, 25));
    const QImage picture = mView.viewport()->grab().toImage();
    EXPECT_EQ(mView.RowPaintings(), 1);
    const QColor tinted = picture.pixelColor(150, 30);
    const QColor plain = picture.pixelColor(150, 50);
    EXPECT_EQ(plain, QColor(Qt::white));
    EXPECT_LT(tinted.red(), 160);
    EXPECT_GT(tinted.blue(), 200);
}

// At 144 the row is 30 px, 1.5 times the 20 px seen at 96, and the text is 22.5 px, three quarters
// of a row. The scroll height of 60 is two rows, and a click at y 31 falls just inside row 1.
TEST(CFontScrollViewDpiTest, At144DpiRowsAre30PixelsAndTextsAre22AndAHalf)
{
    Pellora::Testing::TestApp();
    CFontScrollView view(144);
    view.SetFonts(Fonts({u"Alpha", u"Beta"}));
    view.OnInitialUpdate();
    EXPECT_FLOAT_EQ(view.RowPixels(), 30.0f);
    EXPECT_FLOAT_EQ(view.TextPixels(), 22.5f);
    EXPECT_EQ(view.ScrollWidth(), 270);
    EXPECT_EQ(view.ScrollHeight(), 60);
    view.ClickAt(QPoint(5, 31));
    EXPECT_EQ(view.Selection(), 1);
}

// With no fonts, painting and clicking must not fail. The selection stays at 0 even though row 0
// does not exist, no name is reported, and any lookup fails.
TEST(CFontScrollViewEmptyTest, AnEmptyFontListHasNoSelectedNameAndPaints)
{
    Pellora::Testing::TestApp();
    CFontScrollView view(96);
    view.SetFonts({});
    view.OnInitialUpdate();
    view.resize(100, 100);
    view.grab();
    view.ClickAt(QPoint(5, 5));
    EXPECT_EQ(view.Selection(), 0);
    EXPECT_TRUE(view.GetSelectedFontName().empty());
    EXPECT_FALSE(view.SelectFontByName(u"Arial"));
}

} // namespace
