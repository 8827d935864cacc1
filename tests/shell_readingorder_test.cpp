// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "support/window_fixture.h"

#include "render/pagetext.h"
#include "shell/pageview.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

using shelltest::WindowTest;

// On every page the copied text and the accessible text are one string, the page text read from
// the model, with each formula whole in its linear form, in reading order.
TEST_F(WindowTest, EveryPageCopiesWhatItsAccessibleTextSaysWithEachFormulaWhole)
{
    ASSERT_FALSE(math.picView->actions().isEmpty());
    QAction* copy = math.picView->actions().front();
    int formulas = 0;
    for (int entry = 0; entry < math.nProb; ++entry) {
        math.Box->setCurrentRow(entry);
        SCOPED_TRACE(math.probNo[entry + 1].toStdString());
        QGuiApplication::clipboard()->clear();
        copy->trigger();
        const QString copied = QGuiApplication::clipboard()->text();
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(math.picView);
        ASSERT_TRUE(page && page->textInterface());
        EXPECT_EQ(page->textInterface()->text(0, page->textInterface()->characterCount()).toStdString(), copied.toStdString());
        const render::PageText text = render::pageText(math.pic);
        EXPECT_EQ(copied, text.text);
        qsizetype at = 0;
        for (const render::TextLine& line : text.lines) {
            for (const render::TextUnit& unit : line.units) {
                if (unit.kind != render::TextUnit::Kind::Formula)
                    continue;
                ++formulas;
                EXPECT_FALSE(unit.formula.linear.isEmpty());
                at = copied.indexOf(unit.formula.linear, at);
                ASSERT_GE(at, 0) << unit.formula.linear.toStdString();
                at += unit.formula.linear.size();
            }
        }
    }
    EXPECT_GT(formulas, 150);
}
