// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/formulasymbols.h"

#include "render/faces.h"
#include "render/formulamodel.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace render {

namespace {

// Turns characters and nodes of the formula model into what a text form needs: plain signs, LaTeX
// names, character classes, and a construct's parts in reading order. Text is first folded by
// mathText, so that fullwidth and ordinary forms compare alike; delimiters and integrals built
// from drawing pieces get their sign back from the piece codes. Other functions find what a
// construct's kind gives no place to and word an error about it. Nothing here changes the tree,
// and the lookup tables, built on first use, are the only state kept.
bool isProseChar(QChar c)
{
    // Kana and kanji are known by script; the ranges in the default case add marks that Unicode
    // shares between scripts, such as the ideographic full stop and the long vowel mark.
    switch (c.script()) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
        return true;
    default:
        return (c.unicode() >= 0x3000 && c.unicode() <= 0x303F) || (c.unicode() >= 0x30A0 && c.unicode() <= 0x30FF);
    }
}

// What the Symbol face's drawing pieces build: the integral's halves and extender, the bracket,
// brace and radical pieces.
QChar pieceSign(int code)
{
    if (code >= 0xF3 && code <= 0xF5)
        return u'∫';
    if (code >= 0xE6 && code <= 0xE8)
        return u'(';
    if (code >= 0xF6 && code <= 0xF8)
        return u')';
    if (code >= 0xE9 && code <= 0xEB)
        return u'[';
    if (code >= 0xF9 && code <= 0xFB)
        return u']';
    if (code >= 0xEC && code <= 0xEF)
        return u'{';
    if (code >= 0xFC && code <= 0xFE)
        return u'}';
    if (code == 0x60)
        return u'√';
    // A null character means that the code is no drawing piece; signText tests for it and goes on
    // to the next character.
    return {};
}

// Keyed by one UTF-16 unit, so a character outside the basic plane cannot have an entry.
const QHash<char16_t, QString>& latexNames()
{
    static const QHash<char16_t, QString> names = [] {
        QHash<char16_t, QString> n;
        const char16_t* greek = u"αβγδεζηθικλμνξοπρστυφχψω";
        // Paired with the letters above by position: a letter added to one list needs its name at
        // the same index in the other, as the loop checks only for the end of the letters.
        const char* const greekNames[] = {"\\alpha", "\\beta",  "\\gamma",  "\\delta",   "\\varepsilon", "\\zeta",
                                          "\\eta",   "\\theta", "\\iota",   "\\kappa",   "\\lambda",     "\\mu",
                                          "\\nu",    "\\xi",    "o",         "\\pi",      "\\rho",        "\\sigma",
                                          "\\tau",   "\\upsilon", "\\varphi", "\\chi",    "\\psi",        "\\omega"};
        for (int i = 0; greek[i]; ++i)
            n.insert(greek[i], QLatin1String(greekNames[i]));
        // Capitals that look like Latin letters have no command of their own.
        const char16_t* capitals = u"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ";
        const char* const capitalNames[] = {"\\mathrm{A}", "\\mathrm{B}", "\\Gamma", "\\Delta", "\\mathrm{E}", "\\mathrm{Z}",
                                            "\\mathrm{H}", "\\Theta",     "\\mathrm{I}", "\\mathrm{K}", "\\Lambda", "\\mathrm{M}",
                                            "\\mathrm{N}", "\\Xi",        "\\mathrm{O}", "\\Pi",       "\\mathrm{P}", "\\Sigma",
                                            "\\mathrm{T}", "\\Upsilon",   "\\Phi",      "\\mathrm{X}", "\\Psi",   "\\Omega"};
        for (int i = 0; capitals[i]; ++i)
            n.insert(capitals[i], QLatin1String(capitalNames[i]));
        // Variant letters have entries apart from the alphabet's: φ is \varphi and ϕ is \phi, ε is
        // \varepsilon and ϵ is \epsilon.
        const std::pair<char16_t, const char*> signs[] = {
            {u'ϑ', "\\vartheta"}, {u'ϕ', "\\phi"},      {u'ϖ', "\\varpi"},   {u'ς', "\\varsigma"}, {u'ϵ', "\\epsilon"},
            {u'∂', "\\partial"},  {u'∫', "\\int"},      {u'∑', "\\sum"},     {u'∏', "\\prod"},     {u'√', "\\surd"},
            {u'∞', "\\infty"},    {u'∇', "\\nabla"},    {u'≡', "\\equiv"},   {u'≠', "\\neq"},      {u'≤', "\\leq"},
            {u'≥', "\\geq"},      {u'≦', "\\leqq"},     {u'≧', "\\geqq"},    {u'≈', "\\approx"},   {u'≒', "\\fallingdotseq"},
            {u'≅', "\\cong"},     {u'∼', "\\sim"},      {u'∝', "\\propto"},  {u'→', "\\to"},       {u'←', "\\leftarrow"},
            {u'↔', "\\leftrightarrow"}, {u'↑', "\\uparrow"}, {u'↓', "\\downarrow"}, {u'⇒', "\\Rightarrow"},
            {u'⇐', "\\Leftarrow"}, {u'⇔', "\\Leftrightarrow"}, {u'±', "\\pm"}, {u'×', "\\times"}, {u'÷', "\\div"},
            {u'·', "\\cdot"},     {u'⋅', "\\cdot"},     {u'・', "\\cdot"},   {u'•', "\\bullet"},   {u'−', "-"},
            {u'∗', "\\ast"},      {u'′', "'"},          {u'″', "''"},        {u'…', "\\ldots"},    {u'°', "^{\\circ}"},
            {u'∈', "\\in"},       {u'∉', "\\notin"},    {u'∩', "\\cap"},     {u'∪', "\\cup"},      {u'⊂', "\\subset"},
            {u'⊃', "\\supset"},   {u'∀', "\\forall"},   {u'∃', "\\exists"},  {u'∅', "\\emptyset"}, {u'〈', "\\langle"},
            {u'〉', "\\rangle"},  {u'{', "\\{"},        {u'}', "\\}"},       {u'%', "\\%"},        {u'#', "\\#"},
            {u'&', "\\&"},        {u'_', "\\_"},        {u'$', "\\$"},       {u'\\', "\\backslash"}, {u'~', "\\sim"},
            {u'^', "\\hat{}"},    {u'ƒ', "f"},          {u'ℏ', "\\hbar"},    {u'ℓ', "\\ell"},    {u'§', "\\S"},
        };
        for (const auto& [c, name] : signs)
            n.insert(c, QLatin1String(name));
        return n;
    }();
    return names;
}

}  // namespace

// Replaces each character by exactly one other, so positions in the result are also positions in
// the text given.
QString mathText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // The fullwidth hyphen lies inside the range tested next, so it has to come first to
        // become a true minus and not an ASCII hyphen. The rest of the range shifts down to ASCII:
        // 0xFF11, a fullwidth 1, gives 0x10 + 0x21 = 0x31.
        if (c.unicode() == 0xFF0D)
            out += u'−';
        else if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            out += QChar(c.unicode() - 0xFF01 + 0x21);
        else if (c.unicode() == 0x3000 || c == u'\t')
            out += u' ';
        else
            out += c;
    }
    return out;
}

// The order of the tests decides. The ideographic space is a blank before it can count as prose,
// and kana and kanji, which are letters to Unicode, are prose before they can count as letters.
MathChar classOf(QChar c)
{
    if (c.isSpace())
        return MathChar::Space;
    // ASCII digits only: a fullwidth digit ends up as a Sign unless the text went through mathText
    // first.
    if (c >= u'0' && c <= u'9')
        return MathChar::Digit;
    if (isProseChar(c))
        return MathChar::Prose;
    // ℏ, ℓ and ƒ would pass as letters below, and ∂, ∞ and ∇ would fall through to Sign.
    if (c == u'∂' || c == u'∞' || c == u'∇' || c == u'ℏ' || c == u'ℓ' || c == u'ƒ')
        return MathChar::Symbol;
    if (c.isLetter())
        return MathChar::Letter;
    return MathChar::Sign;
}

// Tries the text shown, then the source, then the drawing pieces, and returns an empty string when
// none of them tells.
QString signText(const Node& node)
{
    QString shown = mathText(node.text()).trimmed();
    if (!shown.isEmpty())
        return shown;
    shown = mathText(node.source()).trimmed();
    if (!shown.isEmpty())
        return shown;
    // The visit cannot be stopped early, so each leaf checks whether an earlier one has already
    // settled the sign; the first piece recognised wins.
    node.forEachLeaf([&](const Node& leaf) {
        const DrawOp& op = *leaf.mark();
        // A determinant's bars are upright lines.
        if (shown.isEmpty() && op.kind == DrawOp::Kind::Line && op.x == op.x2)
            shown = u'|';
        // The codes stand for pieces in the Symbol face only; in another face 0xE6 is the letter
        // æ.
        if (!shown.isEmpty() || op.face != face::symbol)
            return;
        for (const QChar c : op.text) {
            if (const QChar sign = pieceSign(c.unicode()); !sign.isNull()) {
                shown = sign;
                return;
            }
        }
    });
    return shown;
}

// Empty when the character has no known form. ASCII characters that LaTeX treats specially, such
// as % or {, are left out of the literal list so that they reach the table and come back escaped.
// The limit of 0x80 keeps Greek letters and kanji from passing as themselves.
QString latexOf(QChar c)
{
    if (c.unicode() < 0x80 && (c.isLetterOrNumber() || QStringLiteral("+-=()[]/,.;:!?<>|'*@\"").contains(c)))
        return c;
    return latexNames().value(c.unicode());
}

// Matches the whole string, so anything but a single listed delimiter gives an empty result.
QString latexDelimiter(const QString& sign)
{
    static const QHash<QString, QString> delimiters = {
        {QStringLiteral("("), QStringLiteral("(")},         {QStringLiteral(")"), QStringLiteral(")")},
        {QStringLiteral("["), QStringLiteral("[")},         {QStringLiteral("]"), QStringLiteral("]")},
        {QStringLiteral("{"), QStringLiteral("\\{")},       {QStringLiteral("}"), QStringLiteral("\\}")},
        {QStringLiteral("|"), QStringLiteral("|")},         {QStringLiteral("‖"), QStringLiteral("\\|")},
        {QStringLiteral("〈"), QStringLiteral("\\langle")}, {QStringLiteral("〉"), QStringLiteral("\\rangle")},
    };
    return delimiters.value(sign);
}

namespace {

// Where a part stands for finding its row: a construct by its ink, a run (or a construct of blanks
// alone) by its text cells.
QRectF rowSpanOf(const Node& node)
{
    // A run's own ink would not do: a minus sign is a thin stroke that may not overlap its
    // neighbours' height, while its text cell does.
    if (const QRectF ink = node.box().ink; !node.isLeaf() && !ink.isEmpty())
        return ink;
    QRectF cells;
    node.forEachLeaf([&](const Node& leaf) { cells |= markCell(*leaf.mark()); });
    return cells;
}

}  // namespace

// Parts with a role of their own, such as a group's Open and Close, are left out; a caller fetches
// those by role.
std::vector<const Node*> partsInOrder(const Node& node)
{
    struct Part {
        QRectF span;
        float x;
        const Node* node;
    };
    std::vector<Part> parts;
    for (const auto& child : node.children()) {
        if (child->role() == Role::None)
            parts.push_back({rowSpanOf(*child), child->box().x, child.get()});
    }
    // Rows one below another (a determinant's) read one after another: a part starts a new row
    // where it stands below all of the row before.
    std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.span.top() < b.span.top(); });
    std::vector<std::vector<Part>> rows;
    double bottom = 0;
    for (const Part& part : parts) {
        // With spans 0–10, 4–14 and 14–24, the second joins the first row and moves its bottom to
        // 14, and the third starts a new row. The first part always opens a row, even where its
        // top is negative.
        if (rows.empty() || part.span.top() >= bottom) {
            rows.emplace_back();
            bottom = part.span.bottom();
        }
        rows.back().push_back(part);
        // A short part must not raise the bottom that a taller one in the row has set.
        bottom = std::max(bottom, part.span.bottom());
    }
    std::vector<const Node*> out;
    out.reserve(parts.size());
    for (std::vector<Part>& row : rows) {
        std::stable_sort(row.begin(), row.end(), [](const Part& a, const Part& b) { return a.x < b.x; });
        for (const Part& part : row)
            out.push_back(part.node);
    }
    return out;
}

// Returns the first part that shows text but has a role this kind of construct does not read, or
// null. Parts without text, such as lines and bracket pieces, are never reported.
const Node* unreadPart(const Node& construct)
{
    const auto reads = [&](Role role) {
        switch (construct.kind()) {
        case NodeKind::Fraction: return role == Role::Numerator || role == Role::Denominator || role == Role::Bar;
        case NodeKind::Script: return role == Role::Base || role == Role::Subscript || role == Role::Superscript;
        case NodeKind::LargeOp: return role == Role::Operator || role == Role::UpperLimit || role == Role::LowerLimit;
        case NodeKind::Radical: return role == Role::Sign || role == Role::Radicand;
        case NodeKind::Delimited: return role == Role::None || role == Role::Open || role == Role::Close;
        default: return role == Role::None;
        }
    };
    // A bar drawn as a run of horizontal bars shows only them.
    static const QRegularExpression bar(QStringLiteral("[\\s\\x{2014}\\x{2015}]"));
    for (const auto& part : construct.children()) {
        if (!reads(part->role()) && !mathText(part->text()).remove(bar).isEmpty())
            return part.get();
    }
    return nullptr;
}

// Gives what a fraction's bar run holds besides the bar: a run of two bars, a blank and = yields
// "=". Since unreadPart counts a fraction's Bar as read, such a sign is found only here.
QString barTail(const Node& fraction)
{
    static const QRegularExpression bar(QStringLiteral("[\\x{2014}\\x{2015}]"));
    QString tail;
    for (const auto& part : fraction.children()) {
        if (part->role() == Role::Bar)
            tail += mathText(part->text()).remove(bar);
    }
    return tail.simplified();
}

QString formError(const Node& node, const char* missing)
{
    const Box box = node.box();
    // The node's text is filled in last, so a %1 inside it is not taken for a placeholder by a
    // later arg call.
    const QString what = QStringLiteral("%1%2%3 at (%4, %5) showing \"%6\"")
                             .arg(kindName(node.kind()), node.role() == Role::None ? QString() : u'/' + roleName(node.role()),
                                  node.isLeaf() ? QStringLiteral(" leaf") : QString())
                             .arg(double(box.x), 0, 'f', 0)
                             .arg(double(box.baseline), 0, 'f', 0)
                             .arg(node.text());
    return missing ? QStringLiteral("%1 without %2").arg(what, QLatin1String(missing)) : what + QStringLiteral(" that no text form says");
}

// Only the direct parent counts: a rule standing on the page or in a row is not covered, nor is a
// node without a parent.
bool isDrawingOnly(const Node& node)
{
    const Node* of = node.parent();
    return (node.role() == Role::Bar || node.kind() == NodeKind::Rule) && of &&
           (of->kind() == NodeKind::Fraction || of->kind() == NodeKind::Radical);
}

}  // namespace render
