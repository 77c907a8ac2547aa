#pragma once
// The push button of the skinned main window. It draws one cell of its glyph
// strip, chosen by its face, with the strip's mask colour left transparent so
// the skin behind it shows through; it draws nothing else. Plain push
// buttons, latching buttons, exclusive groups and groups whose down button
// may be released are all this one class.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QWidget>

class TMyFlatSpeedButton : public QWidget {
    Q_OBJECT
  public:
    enum TFaceState { fsUp = 0, fsDisabled = 1, fsPressed = 2, fsDown = 3 };
    // Kept for the flat-button family's layouts; they only repaint.
    enum TTransparentMode { tmAlways, tmNotFocused, tmNone };
    enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

    explicit TMyFlatSpeedButton(QWidget* parent = nullptr);

    bool Down() const { return Down_; }
    void SetDown(bool value);
    // Own enabled state (a disabled parent does not count).
    bool Enabled() const;
    void SetEnabled(bool value);
    int GroupIndex() const { return GroupIndex_; }
    void SetGroupIndex(int value);
    bool AllowAllUp() const { return AllowAllUp_; }
    void SetAllowAllUp(bool value);
    const QImage& Glyph() const { return Glyph_; }
    void SetGlyph(const QImage& strip);
    void SetGlyph(const QPixmap& strip);
    int NumGlyphs() const { return NumGlyphs_; }
    void SetNumGlyphs(int value);
    // Never drawn; the letter after "&" is the accelerator.
    QString Caption() const { return Caption_; }
    void SetCaption(const QString& value);
    int ModalResult() const { return ModalResult_; }
    void SetModalResult(int value) { ModalResult_ = value; }
    // The hint is the tool tip; ShowHint false suppresses it.
    QString Hint() const { return toolTip(); }
    void SetHint(const QString& value) { setToolTip(value); }
    bool ShowHint() const { return ShowHint_; }
    void SetShowHint(bool value) { ShowHint_ = value; }

    TFaceState FaceState() const { return Face_; }
    // Index of the strip cell the button shows now.
    int CellIndex() const;
    // The picture painted at (0, 0): the chosen cell, mask pixels transparent
    // (alpha 0). A null image when the glyph is empty.
    QImage FaceImage() const;
    // The dialog-character handling of the accelerator: true when `key`
    // is the caption's accelerator and the enabled button clicked.
    bool DialogChar(QChar key);

    // Compatibility properties: stored, repaint, change nothing drawn.
    TTransparentMode TransparentMode() const { return TransparentMode_; }
    void SetTransparentMode(TTransparentMode v);
    QColor Color() const { return Color_; }
    void SetColor(const QColor& v);
    QColor ColorFocused() const { return ColorFocused_; }
    void SetColorFocused(const QColor& v);
    QColor ColorDown() const { return ColorDown_; }
    void SetColorDown(const QColor& v);
    QColor ColorBorder() const { return ColorBorder_; }
    void SetColorBorder(const QColor& v);
    QColor ColorHighLight() const { return ColorHighLight_; }
    void SetColorHighLight(const QColor& v);
    QColor ColorShadow() const { return ColorShadow_; }
    void SetColorShadow(const QColor& v);
    int AdvColorFocused() const { return AdvColorFocused_; }
    void SetAdvColorFocused(int v);
    int AdvColorDown() const { return AdvColorDown_; }
    void SetAdvColorDown(int v);
    int AdvColorBorder() const { return AdvColorBorder_; }
    void SetAdvColorBorder(int v);
    bool UseAdvColors() const { return UseAdvColors_; }
    void SetUseAdvColors(bool v);
    TButtonLayout Layout() const { return Layout_; }
    void SetLayout(TButtonLayout v);
    int Margin() const { return Margin_; }
    void SetMargin(int v);
    int Spacing() const { return Spacing_; }
    void SetSpacing(int v);
    QFont Font() const { return font(); }
    void SetFont(const QFont& v);
    bool ParentFont() const { return ParentFont_; }
    void SetParentFont(bool v);
    bool ParentColor() const { return ParentColor_; }
    void SetParentColor(bool v);

    // How many repaints the button asked for (lets tests see "repaints").
    int RepaintRequests() const { return RepaintRequests_; }

  Q_SIGNALS:
    void Click();
    void DblClick();
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseEnter();
    void MouseLeave();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void Press(QMouseEvent* event);
    void DoClick();
    void NotifyGroup();
    void ButtonPressed(int groupIndex, TMyFlatSpeedButton* sender);
    void Invalidate();
    void UpdateAccelerator();

    QImage Glyph_;
    int NumGlyphs_ = 1;
    int GroupIndex_ = 0;
    bool Down_ = false;
    bool AllowAllUp_ = false;
    bool Tracking_ = false;
    TFaceState Face_ = fsUp;
    QString Caption_;
    int ShortcutId_ = 0;
    int ModalResult_ = 0;
    bool ShowHint_ = true;
    int RepaintRequests_ = 0;

    TTransparentMode TransparentMode_ = tmNone;
    QColor Color_;
    QColor ColorFocused_;
    QColor ColorDown_;
    QColor ColorBorder_;
    QColor ColorHighLight_;
    QColor ColorShadow_;
    int AdvColorFocused_ = 10;
    int AdvColorDown_ = 10;
    int AdvColorBorder_ = 50;
    bool UseAdvColors_ = false;
    TButtonLayout Layout_ = blGlyphTop;
    int Margin_ = -1;
    int Spacing_ = 4;
    bool ParentFont_ = true;
    bool ParentColor_ = true;
};
