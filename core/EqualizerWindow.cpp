/*
 * Keeps the window's controls, the preset list and the sound of the player in step. Effects_ is
 * the working copy of the sound choice: ShowEffects fetches it through EffectsNow, the switch,
 * sliders and presets change it, and SetEffects is handed the whole of it. Own_ is read once in
 * the constructor and written back after a save or a delete. Showing_ has to be true while code
 * sets the sliders, so that their change signal is not taken for a move by the listener.
 * MarkPreset follows a change of the gains and selects the row that matches them.
 */
#include "core/EqualizerWindow.h"

#include "controls/ErrorReport.h"
#include "controls/FlatButton.h"
#include "controls/ImageSlider.h"
#include "controls/SkinPalette.h"
#include "core/MainWindowLook.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int kTrackWidth = 200;
constexpr int kTrackHeight = 14;
// A slider step: what is kept and shown, a tenth of a dB.
double Rounded(double db) {
    // Rounds to the nearest tenth: 3.46 becomes 34.6, then 35, then 3.5.
    return std::round(db * 10) / 10;
}

QString DbText(double db) {
    return QCoreApplication::translate("TEqualizerWindow", "%1 dB")
        .arg((db > 0 ? QStringLiteral("+") : QString()) + QString::number(Rounded(db), 'f', 1));
}

// The track a band's thumb runs along: a line with a mark at 0 dB.
class TBandTrack : public QWidget {
  public:
    explicit TBandTrack(QWidget* parent) : QWidget(parent) {
        // AddSlider works out the thumb's run from the same two constants, so the mark at 0 dB and
        // the thumb agree only while the track keeps this size.
        setFixedSize(kTrackWidth, kTrackHeight);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(kSkinShadow);
        painter.drawLine(4, height() / 2, width() - 5, height() / 2);
        // The place of 0 dB as a fraction of the range. The thumb's centre starts half a thumb in
        // and travels the width less one thumb: a fraction of 0.5 with a 12 pixel thumb gives 6 +
        // 94 = 100, the middle of 200.
        const double zero = (0 - kEqualizerMinDb) / (kEqualizerMaxDb - kEqualizerMinDb);
        const int thumb = SliderThumb().isNull() ? 12 : SliderThumb().width();
        const int x = thumb / 2 + int(std::lround(zero * (width() - thumb)));
        painter.setPen(kSkinInk);
        painter.drawLine(x, 2, x, height() - 3);
    }
};

TFlatButton* SkinButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new TFlatButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setFixedHeight(18);
    // The width follows the text, so a longer translation widens the button.
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(text) + 16);
    return button;
}
} // namespace

TEqualizerWindow::TEqualizerWindow(QWidget* parent, TEqualizerLinks links)
    : QWidget(parent, Qt::Tool), Links_(std::move(links)) {
    setObjectName(QStringLiteral("EqualizerWindow"));
    // The window has to be made with new, and a pointer to it is no longer valid once it has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QCoreApplication::translate("TEqualizerWindow", "Equalizer"));
    QPalette look = palette();
    look.setColor(QPalette::Window, kSkinFace);
    look.setColor(QPalette::WindowText, kSkinInk);
    look.setColor(QPalette::ButtonText, kHintInk);
    look.setColor(QPalette::Base, kSkinLight);
    look.setColor(QPalette::Button, kSkinButton);
    setPalette(look);
    setAutoFillBackground(true);
    setFont(SkinFont(SkinFontFace::Arial, 12));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    OnButton = SkinButton(this, "EqualizerOnButton",
                          QCoreApplication::translate("TEqualizerWindow", "On"));
    // The click handler reads Down(), so the button has to hold its state between clicks.
    OnButton->SetGroupIndex(1);
    OnButton->SetAllowAllUp(true);
    OnButton->setToolTip(
        QCoreApplication::translate("TEqualizerWindow", "The equalizer on or off"));
    top->addWidget(OnButton);
    top->addSpacing(8);
    top->addWidget(new QLabel(QCoreApplication::translate("TEqualizerWindow", "Preset:"), this));
    PresetBox = new QComboBox(this);
    PresetBox->setObjectName(QStringLiteral("EqualizerPresetBox"));
    PresetBox->setMinimumWidth(160);
    top->addWidget(PresetBox, 1);
    layout->addLayout(top);

    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 4, 0, 4);
    grid->setVerticalSpacing(2);
    PreampSlider = AddSlider(panel, 0, QCoreApplication::translate("TEqualizerWindow", "Preamp"),
                             &PreampValue_);
    PreampSlider->setObjectName(QStringLiteral("PreampSlider"));
    for (int i = 0; i < kEqualizerBands; ++i) {
        // Grid row 0 is the preamp's, so band i stands in row i + 1.
        BandSliders[size_t(i)] = AddSlider(
            panel, i + 1, BandCaption(kEqualizerFrequencies[size_t(i)]), &BandValues_[size_t(i)]);
        BandSliders[size_t(i)]->setObjectName(QStringLiteral("BandSlider%1").arg(i));
    }
    layout->addWidget(panel);

    auto* bottom = new QHBoxLayout;
    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("PresetNameEdit"));
    NameEdit->setMaxLength(kMaxPresetNameLength);
    NameEdit->setPlaceholderText(
        QCoreApplication::translate("TEqualizerWindow", "Name of your preset"));
    bottom->addWidget(NameEdit, 1);
    SaveButton = SkinButton(this, "SavePresetButton",
                            QCoreApplication::translate("TEqualizerWindow", "Save"));
    bottom->addWidget(SaveButton);
    DeleteButton = SkinButton(this, "DeletePresetButton",
                              QCoreApplication::translate("TEqualizerWindow", "Delete"));
    bottom->addWidget(DeleteButton);
    layout->addLayout(bottom);
    Why = new QLabel(this);
    Why->setObjectName(QStringLiteral("EqualizerWhy"));
    QPalette hint = Why->palette();
    hint.setColor(QPalette::WindowText, kHintInk);
    Why->setPalette(hint);
    Why->hide();
    layout->addWidget(Why);
    // The window follows the layout's size hint: it grows when Why is shown, shrinks when it is
    // hidden, and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OnButton, &TFlatButton::clicked, this, ReportingErrors([this] {
                Effects_.EqualizerOn = OnButton->Down();
                if (Links_.SetEffects)
                    Links_.SetEffects(Effects_);
            }));
    // activated comes only from a choice by the listener. The setCurrentIndex call in MarkPreset
    // does not raise it, so marking a row does not apply a preset again.
    connect(PresetBox, &QComboBox::activated, this,
            ReportingErrors([this](int row) { ChoosePreset(row); }));
    connect(SaveButton, &TFlatButton::clicked, this, ReportingErrors([this] { SavePreset(); }));
    connect(DeleteButton, &TFlatButton::clicked, this, ReportingErrors([this] { DeletePreset(); }));
    connect(NameEdit, &QLineEdit::returnPressed, this, ReportingErrors([this] { SavePreset(); }));
    // The presets have to be loaded before ShowEffects, which lists them through FillPresets.
    Own_ = SavedOwnPresets();
    ShowEffects();
}

// From 1000 up, two significant digits of kHz are kept: 1900 reads "1.9 kHz" and 15000 reads "15
// kHz".
QString TEqualizerWindow::BandCaption(int frequency) {
    if (frequency >= 1000)
        return QCoreApplication::translate("TEqualizerWindow", "%1 kHz")
            .arg(QString::number(frequency / 1000.0, 'g', 2));
    return QCoreApplication::translate("TEqualizerWindow", "%1 Hz").arg(frequency);
}

// Adds one row of caption, track and value to the panel, and gives the value label back through
// `value` for ShowValues to fill. The panel must already have a QGridLayout, as the cast below
// does not check it.
TImageSlider* TEqualizerWindow::AddSlider(QWidget* panel, int row, const QString& caption,
                                          QLabel** value) {
    auto* label = new QLabel(caption, panel);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* track = new TBandTrack(panel);
    auto* slider = new TImageSlider(track);
    slider->SetThumbPicture(SliderThumb());
    slider->setCursor(ArtCursor(PlayerArt::SliderCursor, Qt::SizeHorCursor));
    slider->SetSliderMinValue(kEqualizerMinDb);
    slider->SetSliderMaxValue(kEqualizerMaxDb);
    // The thumb's left edge runs from 0 to the track's width less its own: a slider 12 wide and 10
    // high goes from 0 to 188, 2 pixels down.
    slider->SetThumbTrack(0, kTrackWidth - slider->width(), (kTrackHeight - slider->height()) / 2);
    // Set before the signal is connected: SliderMoved reads the preamp and every band, and while
    // the rows are being built some of those pointers are still null.
    slider->SetSliderPosValue(0);
    *value = new QLabel(panel);
    (*value)->setMinimumWidth((*value)->fontMetrics().horizontalAdvance(DbText(-24)) + 4);
    (*value)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* grid = static_cast<QGridLayout*>(panel->layout());
    grid->addWidget(label, row, 0);
    grid->addWidget(track, row, 1);
    grid->addWidget(*value, row, 2);
    connect(slider, &TImageSlider::SliderPosChange, this, ReportingErrors([this](double) {
                if (!Showing_)
                    SliderMoved();
            }));
    return slider;
}

// Without an EffectsNow link the window shows the Effects_ it already holds.
void TEqualizerWindow::ShowEffects() {
    if (Links_.EffectsNow)
        Effects_ = Links_.EffectsNow();
    // Without this flag the first slider set could run SliderMoved, which would read the other
    // sliders at their old places, write those over Effects_ and turn the equalizer on.
    Showing_ = true;
    OnButton->SetDown(Effects_.EqualizerOn);
    PreampSlider->SetSliderPosValue(Effects_.PreampDb);
    for (size_t i = 0; i < kEqualizerBands; ++i)
        BandSliders[i]->SetSliderPosValue(Effects_.BandsDb[i]);
    Showing_ = false;
    // SliderMoved was held back above, so the value labels have to be refreshed here.
    ShowValues();
    FillPresets();
}

void TEqualizerWindow::ShowValues() {
    PreampValue_->setText(DbText(Effects_.PreampDb));
    for (size_t i = 0; i < kEqualizerBands; ++i)
        BandValues_[i]->setText(DbText(Effects_.BandsDb[i]));
}

// A move of a slider is a choice of the listener's: the equalizer comes on
// with it, and it applies at once.
void TEqualizerWindow::SliderMoved() {
    // All sliders are read again, not just the one moved, and rounded, so what goes to SetEffects
    // is what the labels show.
    Effects_.PreampDb = Rounded(PreampSlider->SliderPosValue());
    for (size_t i = 0; i < kEqualizerBands; ++i)
        Effects_.BandsDb[i] = Rounded(BandSliders[i]->SliderPosValue());
    Effects_.EqualizerOn = true;
    OnButton->SetDown(true);
    ShowValues();
    MarkPreset();
    if (Links_.SetEffects)
        Links_.SetEffects(Effects_);
}

// The player's presets, then the listener's; a row's data is its name and
// whether it is the listener's.
void TEqualizerWindow::FillPresets() {
    // This drops the "Custom" row too; MarkPreset at the end puts it back when no preset matches.
    PresetBox->clear();
    for (const TEqualizerPreset& preset : BuiltInEqualizerPresets())
        PresetBox->addItem(ShownPresetName(preset, true), QVariantList{preset.Name, false});
    // The separator carries no name and flag pair, so MarkPreset and ChoosePreset pass over it by
    // the size of its data.
    if (!Own_.List().empty())
        PresetBox->insertSeparator(PresetBox->count());
    for (const TEqualizerPreset& preset : Own_.List())
        PresetBox->addItem(ShownPresetName(preset, false), QVariantList{preset.Name, true});
    MarkPreset();
}

// The preset the bands stand at, or none ("Custom").
void TEqualizerWindow::MarkPreset() {
    // Compares by settings, not by the row last chosen. The first match ends the search, so where
    // two presets hold the same gains the upper row is marked, and the player's own come before
    // the listener's.
    const TEqualizerSettings now = SettingsOf(Effects_);
    int found = -1;
    for (int row = 0; row < PresetBox->count() && found < 0; ++row) {
        const QVariantList data = PresetBox->itemData(row).toList();
        if (data.size() != 2)
            continue;
        const QString name = data[0].toString();
        const TEqualizerPreset* own = data[1].toBool() ? Own_.Find(name) : nullptr;
        for (const TEqualizerPreset& preset : BuiltInEqualizerPresets())
            if (!data[1].toBool() && preset.Name == name && SameSettings(preset.Settings, now))
                found = row;
        if (own && SameSettings(own->Settings, now))
            found = row;
    }
    // The "Custom" row exists only while nothing matches. Its data is a plain text, so it is not
    // taken for a preset, which has a list of two.
    const QString customMark = QStringLiteral("custom");
    const int custom = PresetBox->findData(customMark);
    if (found < 0 && custom < 0) {
        PresetBox->addItem(QCoreApplication::translate("TEqualizerWindow", "Custom"), customMark);
        found = PresetBox->count() - 1;
    } else if (found < 0) {
        found = custom;
    } else if (custom >= 0) {
        // Rows after the removed one move up by one: with "Custom" at 2, a match at 5 would become
        // 4.
        PresetBox->removeItem(custom);
        if (found > custom)
            --found;
    }
    PresetBox->setCurrentIndex(found);
    const QVariantList data = PresetBox->currentData().toList();
    // Only a row of the listener's can be deleted; the player's presets and "Custom" switch the
    // button off.
    DeleteButton->setEnabled(data.size() == 2 && data[1].toBool());
}

void TEqualizerWindow::ChoosePreset(int row) {
    // A separator, "Custom" or a row out of range gives no pair and changes nothing.
    const QVariantList data = PresetBox->itemData(row).toList();
    if (data.size() != 2)
        return;
    const QString name = data[0].toString();
    const TEqualizerPreset* preset = nullptr;
    if (data[1].toBool()) {
        preset = Own_.Find(name);
        // With the name filled in, adjusting the sliders and pressing Save replaces this preset. A
        // preset of the player's leaves the line as it was.
        NameEdit->setText(name);
    } else {
        for (const TEqualizerPreset& p : BuiltInEqualizerPresets())
            if (p.Name == name)
                preset = &p;
    }
    if (!preset)
        return;
    ApplySettings(Effects_, preset->Settings);
    Effects_.EqualizerOn = true;
    // The sliders are set silently, so the new sound goes out once, in the single SetEffects call
    // at the end.
    Showing_ = true;
    OnButton->SetDown(true);
    PreampSlider->SetSliderPosValue(Effects_.PreampDb);
    for (size_t i = 0; i < kEqualizerBands; ++i)
        BandSliders[i]->SetSliderPosValue(Effects_.BandsDb[i]);
    Showing_ = false;
    ShowValues();
    MarkPreset();
    Why->hide();
    if (Links_.SetEffects)
        Links_.SetEffects(Effects_);
}

void TEqualizerWindow::SavePreset() {
    // Refusal is asked first for a reason to show. When it gives none and Save still fails, the
    // list is full.
    const QString why = TOwnPresets::Refusal(NameEdit->text());
    if (!why.isEmpty() || !Own_.Save(NameEdit->text(), SettingsOf(Effects_))) {
        Why->setText(why.isEmpty() ? QCoreApplication::translate("TEqualizerWindow",
                                                                 "No room for more presets")
                                   : why);
        Why->show();
        return;
    }
    Why->hide();
    SaveOwnPresets(Own_);
    // Shows the name as it was kept, which may be shorter than what was typed.
    NameEdit->setText(TOwnPresets::CleanName(NameEdit->text()));
    FillPresets();
}

void TEqualizerWindow::DeletePreset() {
    const QVariantList data = PresetBox->currentData().toList();
    // The order matters: Remove is reached only for a row of the listener's. The row selected
    // counts, not the name in NameEdit.
    if (data.size() != 2 || !data[1].toBool() || !Own_.Remove(data[0].toString()))
        return;
    SaveOwnPresets(Own_);
    // The gains stay as they are, so the list falls back to "Custom" unless another preset matches
    // them.
    FillPresets();
}
