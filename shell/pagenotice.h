// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>
#include <QTimer>

namespace shell {

// A short message floating over the bottom edge of the page, so showing it moves nothing. A
// flash is gone after a few seconds; a warning stays until it is withdrawn, under any flash. Each
// new text is announced to screen readers.
class PageNotice : public QLabel {
    Q_OBJECT
public:
    // Floats over the lower edge of the area.
    PageNotice(QWidget* window, const QRect& area);

    // An empty text ends the flash.
    void flash(const QString& text);
    // An empty text withdraws the warning.
    void setWarning(const QString& text);
    QString warning() const { return warning_; }

private:
    void showText(const QString& text, bool isWarning);
    void flashEnded();

    QRect area_;
    QString warning_;
    QTimer flashTimer_;
};

}  // namespace shell
