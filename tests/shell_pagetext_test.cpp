// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "support/window_fixture.h"

#include "shell/pageview.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

using shelltest::WindowTest;

namespace {

// The prose runs of the page (those holding Japanese words) by row, each row left to right:
// what a reader must get, in that order.
std::vector<QStringList> proseRows(const render::Canvas& page)
{
    static const QRegularExpression japanese(QStringLiteral(R"([\p{Hiragana}\p{Han}\x{30A1}-\x{30FA}])"));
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
            while (line < lines.size() && !lines[line].contains(key))
                ++line;
            ASSERT_LT(line, lines.size()) << key.toStdString();
            qsizetype at = 0;
            for (const QString& run : row) {
                at = lines[line].indexOf(run, at);
                EXPECT_GE(at, 0) << run.toStdString() << " in " << lines[line].toStdString();
            }
        }
        int start = 0, end = 0;
        EXPECT_EQ(page->textInterface()->textAtOffset(lines.front().size() + 2, QAccessible::LineBoundary, &start, &end).trimmed(),
                  lines[1].trimmed());
    }
    math.Box->setCurrentRow(0);
    const QString text = accessibleText(math.picView);
    EXPECT_TRUE(text.contains(u'∂') && text.contains(u'κ') && !text.contains(u'¶'));
}

TEST_F(WindowTest, TheContextMenuCopiesThePageTextLineByLine)
{
    EXPECT_EQ(math.picView->contextMenuPolicy(), Qt::ActionsContextMenu);
    const QList<QAction*> actions = math.picView->actions();
    const auto copy = std::find_if(actions.begin(), actions.end(),
                                   [](QAction* a) { return a->text() == QStringLiteral("このページのテキストをコピー"); });
    ASSERT_NE(copy, actions.end());
    EXPECT_TRUE((*copy)->shortcut().isEmpty());
    math.Box->setCurrentRow(1);
    math.Box->setCurrentRow(0);
    QGuiApplication::clipboard()->clear();
    (*copy)->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, accessibleText(math.picView));
    const QStringList lines = copied.split(u'\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], expectedHeader(0));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("(1)　ヤコビアンを用いて，∂u∂xy"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("(2)　定圧比熱"))) << lines[2].toStdString();
}
