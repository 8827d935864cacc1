// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "support/window_fixture.h"

#include "render/formulatext.h"
#include "render/pagetext.h"
#include "shell/pageview.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

using shelltest::WindowTest;

namespace {

// The prose runs of the page (those holding Japanese words) by row, each row left to right:
// what a reader must get, in that order.
std::vector<QStringList> proseRows(const render::Canvas& page)
{
    // Katakana is given as the range of its letters, so a run of nothing but the middle dot
    // (U+30FB) or the long vowel mark (U+30FC) does not count as prose.
    static const QRegularExpression japanese(QStringLiteral(R"([\p{Hiragana}\p{Han}\x{30A1}-\x{30FA}])"));
    // The nested maps sort by y and then by x, so the order in which the page was drawn does not
    // matter. The keys are exact coordinates: runs belong to one row only where their y is equal,
    // and of two runs at the same point the later one stays.
    std::map<float, std::map<float, QString>> rows;
    for (const render::DrawOp& op : page.displayList()) {
        if (op.kind == render::DrawOp::Kind::Text && op.unicode.contains(japanese))
            rows[op.y][op.x] = op.unicode.trimmed();
    }
    std::vector<QStringList> out;
    for (const auto& [y, row] : rows) {
        QStringList runs;
        for (const auto& [x, text] : row)
            runs << text;
        out.push_back(runs);
    }
    return out;
}

QString accessibleText(QWidget* widget)
{
    // The check is an EXPECT with a return after it, because ASSERT needs a function that returns
    // void. A widget without a text interface gives an empty string and a recorded failure instead
    // of a crash.
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(widget);
    EXPECT_TRUE(page && page->textInterface());
    if (!page || !page->textInterface())
        return {};
    return page->textInterface()->text(0, page->textInterface()->characterCount());
}

}  // namespace

TEST_F(WindowTest, ThePageTellsAssistiveTechnologyItsTextLineByLineInReadingOrder)
{
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(math.Box)->text(QAccessible::Name).isEmpty());
    for (int entry = 0; entry < math.nProb; ++entry) {
        math.Box->setCurrentRow(entry);
        // Rows of the list count from 0, the problem numbers from 1, hence entry + 1.
        SCOPED_TRACE(math.probNo[entry + 1].toStdString());
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(math.picView);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->text(QAccessible::Name).toStdString(), expectedHeader(entry).toStdString());
        const QStringList lines = accessibleText(math.picView).split(u'\n');
        EXPECT_TRUE(lines.front().startsWith(expectedHeader(entry))) << lines.front().toStdString();
        // Each row of prose is within one line, in its order, and the rows come top to bottom.
        qsizetype line = 0;
        for (const QStringList& row : proseRows(math.pic)) {
            // Found by its longest run: short ones are on many lines.
            const QString key = *std::max_element(row.begin(), row.end(),
                                                  [](const QString& a, const QString& b) { return a.size() < b.size(); });
            // The line is not reset between rows, so a row found above an earlier one fails. It is
            // not moved on after a match either, so two rows of slightly different height may lie
            // in one line of text.
            while (line < lines.size() && !lines[line].contains(key))
                ++line;
            // This has to stop the test, since the line is used as an index below.
            ASSERT_LT(line, lines.size()) << key.toStdString();
            qsizetype at = 0;
            for (const QString& run : row) {
                // Each search begins where the run before was found, so a run further left in the
                // page cannot come later in the line.
                at = lines[line].indexOf(run, at);
                EXPECT_GE(at, 0) << run.toStdString() << " in " << lines[line].toStdString();
            }
        }
        int start = 0, end = 0;
        // With a first line of 10 characters the newline is at 10 and the second line starts at
        // 11, so size + 2 = 12 is inside the second line, not on its edge. Both sides are trimmed
        // because the line reported may include its newline.
        EXPECT_EQ(page->textInterface()->textAtOffset(lines.front().size() + 2, QAccessible::LineBoundary, &start, &end).trimmed(),
                  lines[1].trimmed());
    }
    math.Box->setCurrentRow(0);
    const QString text = accessibleText(math.picView);
    // Signs have to arrive as their Unicode characters, whatever code the drawing uses for them.
    EXPECT_TRUE(text.contains(u'∂') && text.contains(u'κ') && !text.contains(u'¶'));
}

TEST_F(WindowTest, TheContextMenuCopiesThePageTextLineByLineAndThePageAsLatex)
{
    // Under this policy Qt builds the menu from the widget's actions in their order, so the list
    // checked here is the menu itself.
    EXPECT_EQ(math.picView->contextMenuPolicy(), Qt::ActionsContextMenu);
    const QList<QAction*> actions = math.picView->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("このページのテキストをコピー"));
    EXPECT_EQ(actions[0]->shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("このページを LaTeX としてコピー"));
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[3]->shortcut(), QKeySequence(QKeySequence::Print));
    // Choosing the row that is current already changes nothing, so the test goes to another page
    // and back to have page 0 chosen anew.
    math.Box->setCurrentRow(1);
    math.Box->setCurrentRow(0);
    // Cleared first, so that text left from before cannot pass for the copy.
    QGuiApplication::clipboard()->clear();
    actions[0]->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, accessibleText(math.picView));
    const QStringList lines = copied.split(u'\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], expectedHeader(0));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("(1)　ヤコビアンを用いて，(∂u/∂x)_y (∂y/∂z)ₓ = (∂u/∂x)_z (∂y/∂z)ᵤを示せ。"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("(2)　定圧比熱"))) << lines[2].toStdString();

    actions[1]->trigger();
    const QStringList paragraphs = QGuiApplication::clipboard()->text().split(QStringLiteral("\n\n"));
    // The page text ends each line with a newline, so splitting it leaves an empty last piece:
    // three lines give four pieces. The LaTeX must give as many, with a blank line after each
    // paragraph, the last included.
    ASSERT_EQ(paragraphs.size(), lines.size()) << "a paragraph a line, after the last one nothing";
    EXPECT_EQ(paragraphs[0], expectedHeader(0));
    EXPECT_TRUE(paragraphs[1].startsWith(QStringLiteral("(1)　ヤコビアンを用いて，$"))) << paragraphs[1].toStdString() << "\n" << lines[1].toStdString();
}

// Every unit of every page: prose holds no formula form, a formula all three, the MathML well-formed,
// of MathML Core elements only, carrying the formula's LaTeX; the page text is its units in order.
TEST_F(WindowTest, EveryFormulaOfEveryPageHasItsThreeFormsAndTheTextIsTheUnitsInOrder)
{
    // An element outside this set fails the test, so a formula that needs a new MathML element
    // needs it added here too.
    static const QSet<QString> core = {
        QStringLiteral("math"),   QStringLiteral("semantics"), QStringLiteral("annotation"), QStringLiteral("mrow"),
        QStringLiteral("mi"),     QStringLiteral("mn"),        QStringLiteral("mo"),         QStringLiteral("mtext"),
        QStringLiteral("mspace"), QStringLiteral("ms"),        QStringLiteral("msub"),       QStringLiteral("msup"),
        QStringLiteral("msubsup"), QStringLiteral("mfrac"),    QStringLiteral("msqrt"),      QStringLiteral("mroot"),
        QStringLiteral("munder"), QStringLiteral("mover"),     QStringLiteral("munderover"), QStringLiteral("mstyle"),
        QStringLiteral("mpadded"), QStringLiteral("mphantom"), QStringLiteral("mtable"),     QStringLiteral("mtr"),
        QStringLiteral("mtd"),    QStringLiteral("mmultiscripts"), QStringLiteral("mprescripts"),
    };
    int formulas = 0;
    for (int entry = 0; entry < math.nProb; ++entry) {
        math.Box->setCurrentRow(entry);
        SCOPED_TRACE(math.probNo[entry + 1].toStdString());
        const render::PageText page = render::pageText(math.pic);
        EXPECT_EQ(page.header, expectedHeader(entry));
        QString text;
        for (const render::TextLine& line : page.lines) {
            ASSERT_FALSE(line.units.empty());
            for (const render::TextUnit& unit : line.units) {
                text += unit.text;
                EXPECT_FALSE(unit.ops.empty());
                if (unit.kind == render::TextUnit::Kind::Prose) {
                    EXPECT_TRUE(unit.formula.latex.isEmpty() && unit.formula.mathml.isEmpty());
                    continue;
                }
                ++formulas;
                EXPECT_EQ(unit.formula.linear, unit.text);
                EXPECT_FALSE(unit.formula.latex.trimmed().isEmpty()) << unit.text.toStdString();
                // The reader gets the whole math element, as a document needs a single root and
                // the formula's MathML may be several elements side by side.
                QXmlStreamReader xml(render::mathElement(unit.formula, line.isDisplay()));
                QString annotation;
                int roots = 0;
                while (!xml.atEnd()) {
                    if (xml.readNext() != QXmlStreamReader::StartElement)
                        continue;
                    roots += xml.name() == QLatin1String("math");
                    EXPECT_TRUE(core.contains(xml.name().toString())) << xml.name().toString().toStdString();
                    if (xml.name() == QLatin1String("annotation")) {
                        EXPECT_EQ(xml.attributes().value(QLatin1String("encoding")), QLatin1String("application/x-tex"));
                        // Reading the text resolves entities, so &lt; compares as < with the
                        // LaTeX. It also moves the reader past the annotation, and an element
                        // inside it would be an error, reported below.
                        annotation = xml.readElementText();
                    }
                }
                // The loop also ends at the first error, so malformed markup shows up only here.
                EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << ": " << unit.formula.mathml.toStdString();
                EXPECT_EQ(roots, 1);
                EXPECT_EQ(annotation, unit.formula.latex);
            }
            // Each line ends with a newline, the last one too; the page text must do the same to
            // be equal.
            text += u'\n';
        }
        EXPECT_EQ(text, page.text);
    }
    // The total is over all pages. Without it the loop would pass on pages where no formula was
    // recognised.
    EXPECT_GT(formulas, 22) << "no page has formulas";
}
