// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/pageaccessible.h"

#include "render/pagetext.h"
#include "shell/mainwindow.h"
#include "shell/pagenotice.h"
#include "shell/pageview.h"

#include <QAccessibleWidget>

#include <algorithm>
#include <mutex>

namespace shell {

namespace {

// Answers assistive technology's questions about the window's widgets through a factory that picks
// an interface by the object's type. The page's interface keeps no copy of the text: each query
// extracts it afresh from the view's canvas, so answers follow the page shown. Character offsets
// index that extracted text, and the same pieces turn an offset into a screen rectangle and a
// screen point back into an offset.
class PageInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PageInterface(PageView* view) : QAccessibleWidget(view, QAccessible::Document) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast must come before the conversion to void*: the text interface is a second base
        // at its own address, and the caller turns the pointer straight back into that type.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        // A name set on the widget wins over the page's header.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return page().header;
        return QAccessibleWidget::text(t);
    }

    // Read-only: no selection, a caret the reader may move.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return cursor_; }
    void setCursorPosition(int position) override { cursor_ = position; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return {};
    }

    QString text(int start, int end) const override { return page().text.mid(start, end - start); }
    int characterCount() const override { return int(page().text.size()); }

    // Characters share their unit's cell evenly.
    QRect characterRect(int offset) const override
    {
        const render::PageText text = page();
        for (const render::PageText::Piece& p : text.pieces) {
            // The range is half open. With a piece at start 10, length 4, and a cell at x 100, 40
            // wide, offset 12 gives a rectangle at x 120, 10 wide. An offset that no piece covers
            // gets an empty rectangle.
            if (offset >= p.start && offset < p.start + p.length) {
                const double w = p.cell.width() / double(p.length);
                const QRectF cell(p.cell.x() + w * double(offset - p.start), p.cell.y(), w, p.cell.height());
                return QRect(widget()->mapToGlobal(cell.topLeft().toPoint()), cell.size().toSize());
            }
        }
        return {};
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        const QPointF at = widget()->mapFromGlobal(point);
        const render::PageText text = page();
        for (const render::PageText::Piece& p : text.pieces) {
            // In that same cell, x 125 gives 25 / 40 * 4 = 2.5, cut to 2, so offset 12. The cell
            // also contains its right edge, where x 140 would give 4, one past the piece; the
            // minimum holds it at 3.
            if (p.cell.contains(at))
                return int(p.start + std::min(p.length - 1, qsizetype((at.x() - p.cell.x()) / p.cell.width() * double(p.length))));
        }
        return -1;
    }

private:
    // Asking the view for its canvas first records a page that was drawn ahead, so even a plain
    // query can wait for that work. The cast holds because the constructor accepts only a
    // PageView.
    render::PageText page() const { return render::pageText(static_cast<PageView*>(widget())->canvas()); }

    int cursor_ = 0;
};

// A notice over the page, spoken when it appears, as notifications are.
class NoticeInterface : public QAccessibleWidget {
public:
    explicit NoticeInterface(PageNotice* notice) : QAccessibleWidget(notice, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        // Reads the label's current text, so a notice must set its text before it sends its alert.
        if (t == QAccessible::Name)
            return static_cast<const PageNotice*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* windowAccessible(const QString&, QObject* object)
{
    if (auto* view = qobject_cast<PageView*>(object))
        return new PageInterface(view);
    if (auto* notice = qobject_cast<PageNotice*>(object))
        return new NoticeInterface(notice);
    // A top-level window is a frame to assistive technology, not a filler.
    if (auto* window = qobject_cast<Math*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    // Null leaves the object to the toolkit's other factories and its own defaults.
    return nullptr;
}

}  // namespace

void installWindowAccessibility()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(windowAccessible); });
}

}  // namespace shell
