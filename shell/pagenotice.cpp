// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/pagenotice.h"

#include <QAccessible>

namespace shell {

namespace {

// Shows one label for two kinds of message, a timed flash and a lasting warning, with the flash on
// top. Whether the timer is running decides which one shows: a warning set meanwhile is only
// stored, and the end of the flash brings it up or hides the label.
constexpr int flashMilliseconds = 4000;
constexpr int inset = 8;

}  // namespace

PageNotice::PageNotice(QWidget* window, const QRect& area) : QLabel(window), area_(area)
{
    setWordWrap(true);
    setMargin(6);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    flashTimer_.setSingleShot(true);
    flashTimer_.setInterval(flashMilliseconds);
    connect(&flashTimer_, &QTimer::timeout, this, &PageNotice::flashEnded);
    hide();
}

void PageNotice::flash(const QString& text)
{
    if (text.isEmpty()) {
        flashTimer_.stop();
        flashEnded();
        return;
    }
    showText(text, false);
    flashTimer_.start();
}

void PageNotice::setWarning(const QString& text)
{
    warning_ = text;
    if (!flashTimer_.isActive())
        flashEnded();
}

void PageNotice::flashEnded()
{
    if (warning_.isEmpty())
        hide();
    else
        showText(warning_, true);
}

void PageNotice::showText(const QString& text, bool isWarning)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, isWarning ? QColor(255, 236, 179) : QColor(48, 48, 48));
    colours.setColor(QPalette::WindowText, isWarning ? QColor(96, 32, 0) : QColor(Qt::white));
    setPalette(colours);
    // Compared before the text is replaced. Repeating a flash that still shows restarts its time
    // without a second announcement.
    const bool news = isHidden() || text != this->text();
    setText(text);
    const int width = area_.width() - 2 * inset;
    // The height depends on the wrapped text, so it follows setText. For an area 640 by 480 at the
    // origin, the width is 624; a height of 30 puts the top at 479 - 8 - 30 = 441.
    resize(width, heightForWidth(width));
    move(area_.left() + inset, area_.bottom() - inset - height());
    raise();
    if (!news)
        return;
    // Screen readers speak a notification when it shows: a new text shows it anew.
    hide();
    show();
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

}  // namespace shell
