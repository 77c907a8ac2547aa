/*
 * Tracks a button's face, down state and group, and paints the cell of a glyph strip that suits
 * the face. A left press sets Tracking_, and the release decides whether it counts as a click,
 * which in a group also toggles Down_; releases and accelerators both end in DoClick. Grouped
 * buttons meet through their common parent: NotifyGroup calls ButtonPressed on the siblings, which
 * lifts one that is down when the caller is down. State changes go through Invalidate, which
 * counts the repaint requests.
 */
#include "controls/SpeedButton.h"

#include "controls/MousePoint.h"

#include <QDialog>
#include <QEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <algorithm>

namespace {
// The system colours the greyed single-cell glyph is embossed with.
const QRgb kButtonFace = qRgb(240, 240, 240);
const QRgb kButtonShadow = qRgb(160, 160, 160);
const QRgb kButtonHighlight = qRgb(255, 255, 255);

// Forces alpha to 255, so that colour comparisons ignore transparency.
QRgb Opaque(QRgb pixel) {
    return pixel | 0xFF000000u;
}

// Which cell of the strip each face shows, by the number of cells.
int CellFor(int numGlyphs, TMyFlatSpeedButton::TFaceState face) {
    static const int kCells[4][4] = {
        {0, 0, 0, 0}, // one cell: the disabled face is greyed instead
        {0, 1, 0, 0},
        {0, 1, 2, 2},
        {0, 1, 2, 3},
    };
    // Counts beyond the table use the nearest row: a 150 by 25 strip makes SetGlyph find six
    // cells, and those follow the four-cell row.
    const int row = numGlyphs < 1 ? 0 : (numGlyphs > 4 ? 3 : numGlyphs - 1);
    return kCells[row][face];
}

// Copies columns [left, right) of the strip into `width` columns, squeezing a
// wider span by taking every n-th column.
QImage CopyCell(const QImage& strip, int left, int right, int width) {
    QImage cell(width, strip.height(), QImage::Format_ARGB32);
    const int span = right - left;
    for (int y = 0; y < strip.height(); ++y) {
        const QRgb* source = reinterpret_cast<const QRgb*>(strip.constScanLine(y));
        QRgb* target = reinterpret_cast<QRgb*>(cell.scanLine(y));
        // Where span equals width this is a plain copy. With span 28 and width 25, column 24 reads
        // source column 26, so a few columns are skipped along the way.
        for (int x = 0; x < width; ++x)
            target[x] = source[left + static_cast<int>(static_cast<long long>(x) * span / width)];
    }
    return cell;
}

// The embossed grey copy of a single-cell glyph: every pixel that is not the
// mask colour becomes ink, drawn in the shadow colour over a highlight copy
// shifted one pixel right and down, all on the button face.
QImage GreyedCopy(const QImage& cell, QRgb mask) {
    const int w = cell.width();
    const int h = cell.height();
    // Positions outside the cell count as no ink, so the shifted lookup below needs no edge
    // checks.
    auto isInk = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && Opaque(cell.pixel(x, y)) != mask;
    };
    QImage grey(w, h, QImage::Format_ARGB32);
    grey.fill(kButtonFace);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The highlight goes first so that the shadow can cover it: ink at (3, 3) lights (4,
            // 4) unless that pixel is ink itself.
            if (isInk(x - 1, y - 1))
                grey.setPixel(x, y, kButtonHighlight);
            if (isInk(x, y))
                grey.setPixel(x, y, kButtonShadow);
        }
    return grey;
}
} // namespace

TMyFlatSpeedButton::TMyFlatSpeedButton(QWidget* parent)
    : QWidget(parent), Color_(240, 240, 240), ColorFocused_(235, 234, 225),
      ColorDown_(217, 214, 197), ColorBorder_(160, 149, 131), ColorHighLight_(255, 255, 255),
      ColorShadow_(0, 0, 0) {
    resize(25, 25);
    // The button never paints a background: the skin shows around its cell.
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, MouseMove would be emitted only while a button is held.
    setMouseTracking(true);
}

// The attribute marks a widget disabled in its own right; a disabled parent alone does not change
// the answer.
bool TMyFlatSpeedButton::Enabled() const {
    return !testAttribute(Qt::WA_ForceDisabled);
}

void TMyFlatSpeedButton::SetEnabled(bool value) {
    setEnabled(value);
}

// The face is changed here rather than in SetEnabled, so a direct setEnabled call has the same
// effect.
void TMyFlatSpeedButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !Enabled() && Face_ != fsDisabled) {
        // Enabling again leaves the face as it is until the next press,
        // release or change of Down.
        Face_ = fsDisabled;
        Invalidate();
    }
    QWidget::changeEvent(event);
}

// A button outside a group cannot go down. In a group without AllowAllUp_, a button that is down
// refuses to rise here; only a sibling going down lifts it, through ButtonPressed.
void TMyFlatSpeedButton::SetDown(bool value) {
    if (GroupIndex_ == 0)
        value = false;
    if (value == Down_ || (Down_ && !AllowAllUp_))
        return;
    Down_ = value;
    Face_ = value ? fsDown : fsUp;
    Invalidate();
    // Comes after Down_ is set, because the siblings read it from the sender.
    if (value)
        NotifyGroup();
}

void TMyFlatSpeedButton::SetGroupIndex(int value) {
    if (value == GroupIndex_)
        return;
    GroupIndex_ = value;
    // A button that joins a group while down lifts the sibling that was down there, and passes its
    // AllowAllUp_ on to the group.
    NotifyGroup();
}

void TMyFlatSpeedButton::SetAllowAllUp(bool value) {
    if (value == AllowAllUp_)
        return;
    AllowAllUp_ = value;
    NotifyGroup();
}

void TMyFlatSpeedButton::NotifyGroup() {
    QWidget* owner = parentWidget();
    if (GroupIndex_ == 0 || owner == nullptr)
        return;
    // Copy the list first: a handler may add or remove controls.
    const QObjectList siblings = owner->children();
    for (QObject* child : siblings) {
        auto* button = qobject_cast<TMyFlatSpeedButton*>(child);
        if (button != nullptr && button != this)
            button->ButtonPressed(GroupIndex_, this);
    }
}

void TMyFlatSpeedButton::ButtonPressed(int groupIndex, TMyFlatSpeedButton* sender) {
    if (groupIndex != GroupIndex_ || sender == this)
        return;
    // The fields are written directly: SetDown would refuse to lift the button while AllowAllUp_
    // is false.
    if (sender->Down_ && Down_) {
        Down_ = false;
        Face_ = fsUp;
        Invalidate();
    }
    // Copied whether or not the sender is down, which keeps the group in agreement; a plain
    // assignment avoids another round of notifications.
    AllowAllUp_ = sender->AllowAllUp_;
}

void TMyFlatSpeedButton::SetGlyph(const QImage& strip) {
    // CopyCell reads the rows as QRgb values, so the strip must be in a 32-bit format.
    Glyph_ = strip.isNull() ? QImage() : strip.convertToFormat(QImage::Format_ARGB32);
    // A strip of square cells sets the count itself: 100 by 25 gives 4. At 60 by 25 the division
    // leaves a remainder, and the previous count stays.
    if (!Glyph_.isNull() && Glyph_.height() > 0 && Glyph_.width() % Glyph_.height() == 0 &&
        Glyph_.width() / Glyph_.height() >= 1)
        NumGlyphs_ = Glyph_.width() / Glyph_.height();
    Invalidate();
}

void TMyFlatSpeedButton::SetGlyph(const QPixmap& strip) {
    SetGlyph(strip.toImage());
}

void TMyFlatSpeedButton::SetNumGlyphs(int value) {
    value = std::clamp(value, 1, 4);
    if (value == NumGlyphs_)
        return;
    NumGlyphs_ = value;
    Invalidate();
}

int TMyFlatSpeedButton::CellIndex() const {
    return CellFor(NumGlyphs_, Face_);
}

QImage TMyFlatSpeedButton::FaceImage() const {
    if (Glyph_.isNull())
        return {};
    const int width = Glyph_.width() / NumGlyphs_;
    if (width <= 0)
        return {};
    const int index = std::min(CellIndex(), NumGlyphs_ - 1);
    const int left = index * width;
    // The last cell also takes the leftover columns: a strip 103 wide with 4 cells has a cell
    // width of 25, and the last one spans 75 to 103, squeezed into 25 columns.
    const int right = index == NumGlyphs_ - 1 ? Glyph_.width() : left + width;
    QImage cell = CopyCell(Glyph_, left, right, width);
    // The bottom left pixel of the whole strip is the transparent colour for all cells.
    QRgb mask = Opaque(Glyph_.pixel(0, Glyph_.height() - 1));
    if (NumGlyphs_ == 1 && Face_ == fsDisabled) {
        cell = GreyedCopy(cell, mask);
        // Greying replaced the mask colour with the button face, so the mask is read again. This
        // corner was no ink and has no neighbour to its left, so it holds that face grey.
        mask = Opaque(cell.pixel(0, cell.height() - 1));
    }
    for (int y = 0; y < cell.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(cell.scanLine(y));
        for (int x = 0; x < cell.width(); ++x)
            if (Opaque(line[x]) == mask || qAlpha(line[x]) == 0)
                line[x] = 0;
    }
    return cell;
}

// The picture depends only on the glyph, the cell count and the face; without a glyph nothing is
// drawn.
void TMyFlatSpeedButton::paintEvent(QPaintEvent*) {
    const QImage face = FaceImage();
    if (face.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, face);
}

void TMyFlatSpeedButton::Press(QMouseEvent* event) {
    const QPoint at = MousePoint(event);
    Q_EMIT MouseDown(event->button(), event->modifiers(), at.x(), at.y());
    // Checked after the signal, so a MouseDown handler that disables the button also stops the
    // press.
    if (event->button() != Qt::LeftButton || !Enabled())
        return;
    // A button that is already down keeps its face but is still tracked, so its release can toggle
    // it.
    if (!Down_) {
        Face_ = fsPressed;
        Invalidate();
    }
    Tracking_ = true;
}

void TMyFlatSpeedButton::mousePressEvent(QMouseEvent* event) {
    Press(event);
}

// Qt sends this event in place of the second press, so it must act as a press too, or the second
// of two quick clicks would be lost.
void TMyFlatSpeedButton::mouseDoubleClickEvent(QMouseEvent* event) {
    Press(event);
    if (Down_)
        Q_EMIT DblClick();
}

void TMyFlatSpeedButton::mouseMoveEvent(QMouseEvent* event) {
    // The face does not follow the pointer while the button is held.
    const QPoint at = MousePoint(event);
    Q_EMIT MouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
}

void TMyFlatSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = MousePoint(event);
    Q_EMIT MouseUp(event->button(), event->modifiers(), at.x(), at.y());
    if (!Tracking_)
        return;
    Tracking_ = false;
    // The row just below the bottom edge still counts as inside.
    const bool inside = at.x() >= 0 && at.x() < width() && at.y() >= 0 && at.y() <= height();
    // Outside a group the face goes up wherever the pointer is released, and before DoClick, so a
    // Click handler finds the button already raised.
    if (GroupIndex_ == 0) {
        Face_ = fsUp;
        Invalidate();
        if (inside)
            DoClick();
        return;
    }
    if (inside) {
        // SetDown may refuse, as for a down button without AllowAllUp_; the click is still
        // reported.
        SetDown(!Down_);
        if (Down_)
            Invalidate();
        DoClick();
    } else if (Down_) {
        Face_ = fsDown;
        Invalidate();
    }
}

void TMyFlatSpeedButton::enterEvent(QEnterEvent* event) {
    Q_EMIT MouseEnter();
    QWidget::enterEvent(event);
}

void TMyFlatSpeedButton::leaveEvent(QEvent* event) {
    Q_EMIT MouseLeave();
    QWidget::leaveEvent(event);
}

void TMyFlatSpeedButton::DoClick() {
    QWidget* form = window();
    // A button without a parent is its own window and has no form to give a result to.
    if (form != nullptr && form != this) {
        form->setProperty("ModalResult", ModalResult_);
        auto* dialog = qobject_cast<QDialog*>(form);
        if (dialog != nullptr) {
            dialog->setResult(ModalResult_);
            // A non-zero result ends a modal dialog before Click is emitted; zero only stores the
            // result and leaves it open.
            if (ModalResult_ != 0 && dialog->isModal())
                dialog->done(ModalResult_);
        }
    }
    Q_EMIT Click();
}

void TMyFlatSpeedButton::SetCaption(const QString& value) {
    Caption_ = value;
    UpdateAccelerator();
}

void TMyFlatSpeedButton::UpdateAccelerator() {
    // The old shortcut is released first, or the previous caption's letter would keep working. An
    // id of 0 means none is held.
    if (ShortcutId_ != 0)
        releaseShortcut(ShortcutId_);
    ShortcutId_ = 0;
    const QKeySequence accelerator = QKeySequence::mnemonic(Caption_);
    if (!accelerator.isEmpty())
        ShortcutId_ = grabShortcut(accelerator, Qt::WindowShortcut);
}

bool TMyFlatSpeedButton::DialogChar(QChar key) {
    const QKeySequence accelerator = QKeySequence::mnemonic(Caption_);
    if (accelerator.isEmpty() || !Enabled())
        return false;
    // key() drops the Alt modifier: the caption "&Play" gives Alt+P, so both p and P match here.
    const int letter = accelerator[0].key();
    if (QChar(letter).toUpper() != key.toUpper())
        return false;
    DoClick();
    return true;
}

bool TMyFlatSpeedButton::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (shortcut->shortcutId() == ShortcutId_ && ShortcutId_ != 0 && Enabled()) {
            DoClick();
            return true;
        }
    }
    // Returning before QWidget::event keeps the button's own tip from showing, while ignoring the
    // event lets Qt offer it to the parent.
    if (event->type() == QEvent::ToolTip && !ShowHint_) {
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

// Counts requests rather than paints, since Qt may merge several update() calls into one paint
// event.
void TMyFlatSpeedButton::Invalidate() {
    ++RepaintRequests_;
    update();
}

// This setter and those after it do not compare with the old value, so storing the same value
// again still counts as a repaint request.
void TMyFlatSpeedButton::SetTransparentMode(TTransparentMode v) {
    TransparentMode_ = v;
    Invalidate();
}
void TMyFlatSpeedButton::SetColor(const QColor& v) {
    Color_ = v;
    Invalidate();
}
void TMyFlatSpeedButton::SetColorFocused(const QColor& v) {
    ColorFocused_ = v;
    Invalidate();
}
void TMyFlatSpeedButton::SetColorDown(const QColor& v) {
    ColorDown_ = v;
    Invalidate();
}
void TMyFlatSpeedButton::SetColorBorder(const QColor& v) {
    ColorBorder_ = v;
    Invalidate();
}
void TMyFlatSpeedButton::SetColorHighLight(const QColor& v) {
    ColorHighLight_ = v;
    Invalidate();
}
void TMyFlatSpeedButton::SetColorShadow(const QColor& v) {
    ColorShadow_ = v;
    Invalidate();
}
void TMyFlatSpeedButton::SetAdvColorFocused(int v) {
    AdvColorFocused_ = v;
    Invalidate();
}
void TMyFlatSpeedButton::SetAdvColorDown(int v) {
    AdvColorDown_ = v;
    Invalidate();
}
void TMyFlatSpeedButton::SetAdvColorBorder(int v) {
    AdvColorBorder_ = v;
    Invalidate();
}
void TMyFlatSpeedButton::SetUseAdvColors(bool v) {
    UseAdvColors_ = v;
    Invalidate();
}
void TMyFlatSpeedButton::SetLayout(TButtonLayout v) {
    Layout_ = v;
    Invalidate();
}
void TMyFlatSpeedButton::SetMargin(int v) {
    Margin_ = v;
    Invalidate();
}
void TMyFlatSpeedButton::SetSpacing(int v) {
    Spacing_ = v;
    Invalidate();
}
// The font is kept by QWidget itself, not in a field of this class.
void TMyFlatSpeedButton::SetFont(const QFont& v) {
    setFont(v);
    Invalidate();
}
void TMyFlatSpeedButton::SetParentFont(bool v) {
    ParentFont_ = v;
    Invalidate();
}
void TMyFlatSpeedButton::SetParentColor(bool v) {
    ParentColor_ = v;
    Invalidate();
}
