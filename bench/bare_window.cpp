// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

// A bare Qt window with a list and an image, nothing else: the floor for pelindor's start-up time.
// With --exit-after-first-paint it ends as soon as the image has been painted once.
#include "shell/firstpaintexit.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool exitAfterFirstPaint = argc > 1 && std::strcmp(argv[1], "--exit-after-first-paint") == 0;

    QWidget window;
    window.setWindowTitle(QStringLiteral(" Bare"));
    window.setFixedSize(792, 724);

    auto* list = new QListWidget(&window);
    list->setGeometry(8, 11, 98, 700);
    for (int i = 0; i < 22; ++i)
        list->addItem(QStringLiteral("[問題 %1]").arg(i + 1));
    list->addItem(QStringLiteral(" [印刷する]"));
    list->setCurrentRow(0);

    QImage page(675, 722, QImage::Format_ARGB32_Premultiplied);
    page.fill(QColor(240, 240, 240));
    auto* label = new QLabel(&window);
    label->setGeometry(114, -2, 675, 722);
    label->setPixmap(QPixmap::fromImage(page));

    shell::FirstPaintExit firstPaintExit;
    if (exitAfterFirstPaint)
        label->installEventFilter(&firstPaintExit);

    window.move(window.screen()->geometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
