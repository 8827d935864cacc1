// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/canvas.h"
#include "render/pagedrawing.h"
#include "shell/printing.h"
#include "shell/translations.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>

// Its own test binary: the translations stay installed for the rest of the process.
TEST(Translations, TheWindowShowsItsMessagesAndStandardButtonsInJapanese)
{
    ASSERT_EQ(shell::installJapaneseTranslations(*QCoreApplication::instance()), QString());

    QMessageBox box(QMessageBox::Warning, QStringLiteral(" Pelindor"), QStringLiteral("x"), QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));

    // With no print server to ask there is no printer; the message says so in Japanese only.
    unsetenv("PRINTER");
    unsetenv("LPDEST");
    const shell::PrintOutcome outcome =
        shell::printAndWait(shell::PrintServer{QStringLiteral("127.0.0.1:9")}, render::pageDrawing(render::Canvas(10, 10)));
    ASSERT_FALSE(outcome.ok());
    const QString said = outcome.failure().text;
    EXPECT_FALSE(said.isEmpty());
    EXPECT_FALSE(said.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3}")))) << said.toStdString();
}
