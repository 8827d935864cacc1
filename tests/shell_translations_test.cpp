// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/canvas.h"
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
    qputenv("CUPS_SERVER", "127.0.0.1:9");
    unsetenv("PRINTER");
    unsetenv("LPDEST");
    const QString said = shell::printOnDefaultPrinter(render::Canvas(10, 10)).failure;
    EXPECT_FALSE(said.isEmpty());
    EXPECT_FALSE(said.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3}")))) << said.toStdString();
}
