// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/canvas.h"
#include "render/context.h"
#include "render/faces.h"
#include "render/fontcache.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using render::DrawOp;
using render::FaceResolver;
namespace face = render::face;

// Hides faces for one test and puts the environment and the resolver back afterwards.
class HiddenFaces {
public:
    // The old value is saved before it is overwritten. The reload has to come after the change,
    // since the resolver would otherwise go on serving the faces it had already chosen.
    explicit HiddenFaces(const QByteArray& names)
        : had_(qEnvironmentVariableIsSet("PELINDOR_HIDE_FACES")), old_(qgetenv("PELINDOR_HIDE_FACES"))
    {
        qputenv("PELINDOR_HIDE_FACES", names);
        FaceResolver::instance().reload();
    }
    ~HiddenFaces()
    {
        // A variable that was not set is removed again and not left as an empty one. The reload
        // then makes the resolver follow the restored value.
        if (had_)
            qputenv("PELINDOR_HIDE_FACES", old_);
        else
            qunsetenv("PELINDOR_HIDE_FACES");
        FaceResolver::instance().reload();
    }

private:
    // Kept apart from the value because qgetenv gives an empty array both for an unset variable
    // and for an empty one.
    bool had_;
    QByteArray old_;
};

// QFontInfo names the foundry too: "URW Bookman [urw]".
QString matchedFamily(const QFont& font)
{
    // A name without a foundry has no " [" in it, and section then returns it whole.
    return QFontInfo(font).family().section(QStringLiteral(" ["), 0, 0);
}

TEST(Faces, SevenLogicalFacesWithTheirStandInsInOrder)
{
    // Compared by index, so the order of the rows counts as well as the order of the families
    // within a row: the first installed family of a row serves its face.
    const std::vector<std::pair<QString, QStringList>> expected = {
        {"メイリオ", {"Meiryo", "Noto Sans CJK JP"}},
        {"ＭＳ ゴシック", {"MS Gothic", "IPAGothic"}},
        {"Symbol", {"Symbol", "Standard Symbols PS"}},
        {"Bookman Old Style", {"Bookman Old Style", "URW Bookman"}},
        {"Times New Roman", {"Times New Roman", "Liberation Serif"}},
        {"Century", {"Century", "C059"}},
        {"Courier New", {"Courier New", "Nimbus Mono PS", "Liberation Mono"}},
    };
    const auto& table = render::faceTable();
    // Stops the test on a wrong count, because the loop indexes expected by the table's size.
    ASSERT_EQ(table.size(), expected.size());
    // Families that several foundries provide are listed as "Name [foundry]".
    QStringList installed;
    for (const QString& family : QFontDatabase::families())
        installed << family.section(QStringLiteral(" ["), 0, 0);
    for (size_t i = 0; i < table.size(); ++i) {
        const QString& logical = table[i].logical;
        SCOPED_TRACE(logical.toStdString());
        EXPECT_EQ(logical, expected[i].first);
        EXPECT_EQ(table[i].standIns, expected[i].second);
        // Works out the expected family separately from the resolver, by walking the row until an
        // installed name turns up.
        QString first;
        for (const QString& candidate : table[i].standIns) {
            if (installed.contains(candidate)) {
                first = candidate;
                break;
            }
        }
        ASSERT_FALSE(first.isEmpty()) << "no stand-in installed; the project's setup installs them";
        EXPECT_EQ(FaceResolver::instance().family(logical), first);
        // The font really is that family, not a fontconfig substitute.
        const QFont font = FaceResolver::instance().font(logical, 12.75f, false, false);
        // Asks Qt which family it really matched. The requested name alone would look right even
        // when another font had taken its place.
        EXPECT_EQ(matchedFamily(font), first);
        EXPECT_EQ(font.hintingPreference(), QFont::PreferNoHinting);
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 12.75);
    }
    // Each row found an installed family above, so none may be left out here.
    EXPECT_EQ(FaceResolver::instance().servedFaces().size(), 7);
}

TEST(Faces, BookmanStandInUsesItsLightAndDemiStyles)
{
    // The style names below belong to this one family, so the test means nothing when another
    // serves the face.
    if (FaceResolver::instance().family(face::bookman) != QLatin1String("URW Bookman"))
        GTEST_SKIP() << "Bookman is not served by URW Bookman here";
    struct Case {
        bool bold, italic;
        const char* style;
    };
    // This family has no Regular or Bold here: plain text must come out as Light and bold text as
    // Demi, each with its italic.
    for (const Case& c : {Case{false, false, "Light"}, Case{false, true, "Light Italic"}, Case{true, false, "Demi"},
                          Case{true, true, "Demi Italic"}}) {
        const QFontInfo info(FaceResolver::instance().font(face::bookman, 14.6625f, c.bold, c.italic));
        EXPECT_EQ(info.styleName(), QLatin1String(c.style));
    }
}

TEST(Faces, SymbolStandInKeepsTheOriginalCell)
{
    // A face served by its original resolves to its own logical name.
    if (FaceResolver::instance().family(face::symbol) == face::symbol)
        GTEST_SKIP() << "the original Symbol face serves itself";
    render::Canvas canvas(200, 100);
    canvas.setBackColor(Qt::white);
    canvas.setForeColor(Qt::black);
    canvas.setFontName(face::symbol);
    for (float size : {12.75f, 25.5f, 9.5625f}) {
        SCOPED_TRACE(size);
        canvas.setFontSize(size);
        // The em in pixels, from which the expected cell follows. With an em of 34 the ascent
        // would be 34.17 and the whole cell 41.65 pixels.
        const double em = QFontInfo(canvas.currentFont()).pixelSize();
        EXPECT_NEAR(canvas.ascent(), 1.005 * em, 1e-3);
        EXPECT_NEAR(canvas.textHeight(QStringLiteral("A")), 1.225 * em, 1e-3);
    }
    // The glyphs stand on that baseline: Symbol's "S" is the flat-bottomed capital sigma.
    canvas.setFontSize(25.5f);
    canvas.setCurrentX(20);
    canvas.setCurrentY(10);
    canvas.print(QStringLiteral("S"));
    // At scale 1 a row of the image is one surface pixel, so rows can be compared with canvas
    // positions directly.
    const QImage img = canvas.toImage(1);
    int bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            // Half-way grey is the limit, so faint smoothing at the edge doesn't count as ink.
            // Rows are scanned downwards, which leaves the lowest inked one in bottom.
            if (qGray(img.pixel(x, y)) < 128)
                bottom = y;
        }
    }
    // bottom is the index of the last inked row and its lower edge is one further. The cell starts
    // at 10, so the baseline is expected at 10 plus the ascent.
    EXPECT_NEAR(bottom + 1, 10 + canvas.ascent(), 1.0);
    // The other faces keep their own cell heights (Courier New's are those of its cell family).
    for (const QString& f : {face::body, face::bookman}) {
        canvas.setFontName(f);
        EXPECT_EQ(canvas.textHeight(QStringLiteral("A")), float(canvas.metrics().height())) << f.toStdString();
    }
}

// Where the original is missing, the Courier New role draws a Courier design's glyphs, which are
// as small as the original's, in the cells of the metric-compatible stand-in the pages were laid
// out in.
TEST(Faces, CourierNewDrawsNimbusMonoGlyphsInLiberationMonoCells)
{
    const FaceResolver& resolver = FaceResolver::instance();
    if (resolver.family(face::courier) == face::courier)
        GTEST_SKIP() << "the original Courier New serves itself";
    // Both families have to be installed for what follows: one gives the glyphs and the other the
    // cells they are set in.
    ASSERT_EQ(resolver.family(face::courier), QStringLiteral("Nimbus Mono PS"));
    ASSERT_EQ(resolver.cellFamily(face::courier), QStringLiteral("Liberation Mono"));
    render::Canvas canvas(200, 100);
    canvas.setFontName(face::courier);
    // The writers' sizes: 1.2 times the base size, for scripts 0.75 of that, 11 points in 1.16.
    for (const float size : {15.3f, 11.475f, 13.2f}) {
        SCOPED_TRACE(size);
        canvas.setFontSize(size);
        // A copy of the canvas font with only the family changed, so size and style are the same
        // in the comparison.
        QFont cells = canvas.currentFont();
        cells.setFamily(QStringLiteral("Liberation Mono"));
        const QFontMetricsF liberation(cells, &render::measureDevice());
        EXPECT_EQ(canvas.textHeight(QStringLiteral("sin")), float(liberation.ascent() + liberation.descent()));
        // The baseline is that of the base size, not that of the enlarged face: 15.3 points are
        // 20.4 pixels, and divided by 1.2 that gives 17.
        EXPECT_FLOAT_EQ(canvas.ascent(), float(double(size) * 96 / 72 / 1.2));
        // The advance has to agree with the cell family as well, or text after a Courier run would
        // shift. It is allowed a small rounding difference, unlike the height.
        EXPECT_NEAR(canvas.textWidth(QStringLiteral("sin")), liberation.horizontalAdvance(QStringLiteral("sin")), 0.05);
        canvas.cls();
        canvas.print(QStringLiteral("x"));
        const DrawOp& x = canvas.displayList().back();
        EXPECT_EQ(x.family, QStringLiteral("Nimbus Mono PS"));
        const double em = double(size) * 96 / 72;
        // The painted height of the "x" as a share of the em, which makes the three sizes
        // comparable.
        const double xHeight = render::inkRect(x).height() / em;
        EXPECT_NEAR(xHeight, 0.42, 0.03);
        // Shows that the glyphs are not Liberation Mono's own, which are clearly taller; matching
        // cells alone would not tell the two apart.
        EXPECT_LT(xHeight, liberation.xHeight() / em - 0.05);
    }
}

// A face at the size and style its writer uses on a base-size line.
struct WriterFace {
    QString face;
    // The factor brings each face to the size used beside body text, for example 1.15 * 12.75 =
    // 14.6625 points for Bookman.
    double size;  // times the base size
    bool bold;
    bool italic;
};

// Ink bottom of a flat-footed "H" below its cell top, in surface pixels, drawn at the given scale.
double baselineDepth(const WriterFace& f, double scale)
{
    render::Canvas canvas(60, 60);
    canvas.setBackColor(Qt::white);
    canvas.setForeColor(Qt::black);
    canvas.setFontName(f.face);
    canvas.setFontSize(float(12.75 * f.size));
    canvas.setFontBold(f.bold);
    canvas.setFontItalic(f.italic);
    canvas.setCurrentX(10);
    // The cell top is at 10, and the same 10 is taken off again in the result.
    canvas.setCurrentY(10);
    canvas.print(QStringLiteral("H"));
    const QImage img = canvas.toImage(scale);
    int bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (qGray(img.pixel(x, y)) < 128)
                bottom = y;
        }
    }
    // Image rows are turned back into surface pixels. At scale 6.25 a last inked row of 168 gives
    // 169 / 6.25 - 10 = 17.04. Without any ink the result would be near -10 and stand out in the
    // comparison.
    return (bottom + 1) / scale - 10;
}

TEST(Faces, EveryFaceStandsOnOneBaselineAtItsWriterSize)
{
    const WriterFace faces[] = {{face::body, 1.0, false, false},  {face::bookman, 1.15, false, true},
                                {face::times, 1.15, true, true},  {face::century, 1.15, true, true},
                                {face::courier, 1.2, false, false}, {face::symbol, 1.0, false, false}};
    // As served here, and with the text faces hidden so that fallback families serve them.
    for (const char* hidden : {"", "メイリオ,Bookman Old Style,Times New Roman,Century,Courier New"}) {
        // Lives for one round of the loop, so the first setting is undone before the second is
        // made. The canvases are created inside it and see the faces as hidden.
        const HiddenFaces hiding(hidden);
        // The screen page and the print page's resolution.
        for (double scale : {1.0, 6.25}) {
            SCOPED_TRACE(std::string("hidden \"") + hidden + "\" at scale " + std::to_string(scale));
            std::vector<double> depths;
            std::string listed;
            for (const WriterFace& f : faces) {
                // Each depth is measured from the same cell top, so equal depths mean a common
                // baseline when faces are mixed on one line.
                depths.push_back(baselineDepth(f, scale));
                listed += f.face.toStdString() + " " + QString::number(depths.back(), 'f', 2).toStdString() + "; ";
            }
            const auto [low, high] = std::minmax_element(depths.begin(), depths.end());
            // One surface pixel is allowed between the highest and the lowest face. Depths are
            // already divided by the scale, so the limit is equally strict in page terms at both
            // resolutions.
            EXPECT_LE(*high - *low, 1.0) << listed;
            ::testing::Test::RecordProperty(std::string(*hidden ? "fallback" : "served") + "@" + std::to_string(scale),
                                            listed);
        }
    }
}

TEST(Faces, HiddenFacesAreNotServed)
{
    // The blank after the comma must not become part of the second name, or Century would still be
    // served.
    const HiddenFaces hidden("Bookman Old Style, Century");
    EXPECT_TRUE(FaceResolver::instance().family(face::bookman).isEmpty());
    EXPECT_TRUE(FaceResolver::instance().family(face::century).isEmpty());
    EXPECT_FALSE(FaceResolver::instance().serves(face::bookman));
    // The question that drawing code asks has to give the same answer as the resolver.
    EXPECT_FALSE(render::dspFontExists(face::bookman));
    const QStringList served = FaceResolver::instance().servedFaces();
    // The remaining five, in the order of the face table.
    EXPECT_EQ(served, QStringList({face::body, face::gothic, face::symbol, face::times, face::courier}));
}

TEST(Faces, HidingIsByExactName)
{
    // Only the case differs from the logical name, and that is enough for nothing to be hidden.
    const HiddenFaces hidden("bookman old style");
    EXPECT_TRUE(FaceResolver::instance().serves(face::bookman));
}

TEST(Faces, RestoringTheEnvironmentServesTheFaceAgain)
{
    {
        // The inner block ends the hiding before the checks below; its destructor reloads the
        // resolver.
        const HiddenFaces hidden("Symbol");
        EXPECT_FALSE(FaceResolver::instance().serves(face::symbol));
    }
    EXPECT_TRUE(FaceResolver::instance().serves(face::symbol));
    // The surface does not keep a font of the hidden time.
    render::Canvas canvas(10, 10);
    canvas.setFontName(face::symbol);
    // A font cached while the face was hidden would show up here or in the matched family below.
    EXPECT_EQ(canvas.family(), FaceResolver::instance().family(face::symbol));
    EXPECT_EQ(matchedFamily(canvas.currentFont()), canvas.family());
}

// No other test here hides the gothic face: the warning comes once per process.
TEST(Faces, AHiddenFaceIsReportedOnceOnStandardError)
{
    // Capturing starts before the face is hidden, because the reload in the constructor can
    // already write the warning.
    testing::internal::CaptureStderr();
    {
        const HiddenFaces hidden("ＭＳ ゴシック");
        // A second reload with the face still hidden, which must not repeat the warning.
        FaceResolver::instance().reload();
        EXPECT_FALSE(FaceResolver::instance().serves(face::gothic));
    }
    // Read after the block, so output from the reload in the destructor is included as well.
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string name = "\"ＭＳ ゴシック\"";
    // The search includes the quotation marks, so the name has to be reported in them.
    const size_t at = err.find(name);
    ASSERT_NE(at, std::string::npos) << err;
    EXPECT_EQ(err.find(name, at + 1), std::string::npos) << err;
    // Exactly one line in all, so no other message may accompany the warning.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(Faces, TheFirstInstalledFamilyOfARowServesItsFace)
{
    struct Case {
        const char* what;
        QStringList installed;
        QStringList hidden;
        // Lists only the faces a case is about; an empty family means that nothing serves the
        // face.
        std::vector<std::pair<QString, QString>> served;  // logical face, family ("" none)
    };
    const Case cases[] = {
        {"originals before stand-ins, whatever the order installed",
         {"Noto Sans CJK JP", "Meiryo", "Liberation Serif", "Times New Roman", "IPAGothic"},
         {},
         {{face::body, "Meiryo"}, {face::times, "Times New Roman"}, {face::gothic, "IPAGothic"}, {face::symbol, ""}}},
        {"stand-ins where the originals are missing",
         {"URW Bookman", "Standard Symbols PS", "C059", "Liberation Mono"},
         {},
         {{face::bookman, "URW Bookman"}, {face::symbol, "Standard Symbols PS"}, {face::century, "C059"},
          {face::courier, "Liberation Mono"}, {face::body, ""}}},
        {"a Courier design before the metric-compatible stand-in",
         {"Liberation Mono", "Nimbus Mono PS"},
         {},
         {{face::courier, "Nimbus Mono PS"}}},
        {"a family of another row serves nothing",
         {"Liberation Serif"},
         {},
         {{face::times, "Liberation Serif"}, {face::bookman, ""}, {face::century, ""}}},
        {"a hidden face is served by none of its installed families",
         {"Bookman Old Style", "URW Bookman", "Meiryo"},
         {" Bookman Old Style"},
         {{face::bookman, ""}, {face::body, "Meiryo"}}},
        {"names match exactly", {"meiryo", "URW Bookman L"}, {}, {{face::body, ""}, {face::bookman, ""}}},
        {"nothing installed", {}, {}, {{face::body, ""}, {face::courier, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built from the lists alone, so these cases don't depend on the fonts of the machine or
        // on the shared resolver.
        const FaceResolver resolver(c.installed, c.hidden);
        for (const auto& [logical, family] : c.served) {
            EXPECT_EQ(resolver.family(logical), family) << logical.toStdString();
            EXPECT_EQ(resolver.serves(logical), !family.isEmpty()) << logical.toStdString();
            // Bookman is the only face that any case hides. Its name is given there with a leading
            // blank, which must not matter. A face that merely has no installed family is unserved
            // but not hidden.
            EXPECT_EQ(resolver.hidden(logical), !c.hidden.isEmpty() && logical == face::bookman) << logical.toStdString();
        }
    }
    // Only a stand-in keeps the original's cell or baseline.
    const FaceResolver originals({"Symbol", "Meiryo"}, {});
    // When the original serves the face there is nothing to imitate, and its own measures are
    // used.
    EXPECT_FALSE(originals.standInCell(face::symbol).has_value());
    EXPECT_FALSE(originals.standInBaseline(face::body).has_value());
    const FaceResolver standIns({"Standard Symbols PS", "Noto Sans CJK JP"}, {});
    ASSERT_TRUE(standIns.standInCell(face::symbol).has_value());
    EXPECT_DOUBLE_EQ(standIns.standInCell(face::symbol)->ascent, 1.005);
    EXPECT_EQ(standIns.standInBaseline(face::body), std::optional<double>(1.0));
    EXPECT_EQ(standIns.servedFaces(), QStringList({face::body, face::symbol}));
    // A family serving in place of the original keeps the cells of the row's cell family, where
    // that is installed and is not the family serving.
    struct Cells {
        QStringList installed;
        QString cells;
    };
    for (const Cells& c : {Cells{{"Nimbus Mono PS", "Liberation Mono"}, "Liberation Mono"},
                           Cells{{"Nimbus Mono PS"}, ""}, Cells{{"Liberation Mono"}, ""},
                           Cells{{"Courier New", "Nimbus Mono PS", "Liberation Mono"}, ""}}) {
        SCOPED_TRACE(c.installed.join(u',').toStdString());
        EXPECT_EQ(FaceResolver(c.installed, {}).cellFamily(face::courier), c.cells);
        // A hidden face isn't served, so it has no cell family either, whatever is installed.
        EXPECT_EQ(FaceResolver(c.installed, {QStringLiteral("Courier New")}).cellFamily(face::courier), QString());
    }
}

TEST(Faces, FontExistsIsExactAndCaseSensitive)
{
    struct Case {
        QString name;
        bool exists;
    };
    for (const Case& c :
         {Case{"Bookman Old Style", true}, Case{"bookman old style", false}, Case{"BOOKMAN OLD STYLE", false},
          Case{"Bookman Old Style ", false}, Case{"Bookman", false}, Case{"Symbol", true}, Case{"メイリオ", true},
          Case{"ＭＳ ゴシック", true}, Case{"MS ゴシック", false}, Case{"", false}}) {
        EXPECT_EQ(render::dspFontExists(c.name), c.exists) << c.name.toStdString();
    }
}

}  // namespace
