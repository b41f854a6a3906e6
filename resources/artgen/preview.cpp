// Mock-ups of the panes drawn from the bitmaps the way the widgets draw them, to
// judge the artwork in place: the meters pane, the main menu, a processing-block
// page and the preset page.

#include "paint_kit.h"
#include "palette.h"
#include "preview.h"
#include "render.h"
#include "resources/bitmap_ids.h"

#include <QPainter>
#include <cmath>
#include <map>

namespace tarvo::artgen {

namespace {

namespace w = widget;

// Works in panel pixels on a painter that the caller has already scaled and moved to the pane. The
// scale given here must be the painter's own, since it sets the resolution at which bitmaps are
// rendered and turns source rectangles into image pixels. The painter is only borrowed and must
// outlive this object.
class Mock {
public:
    Mock(QPainter& p, int scale) : p_(p), scale_(scale) {}

    // Gives the size in panel pixels, whatever the scale. The lookup result is used unchecked, so
    // the id must have an entry in res::kBitmaps.
    QSize size(int id) {
        const res::BitmapInfo* b = res::findBitmap(id);
        return QSize(b->width, b->height);
    }
    // The image holds scale_ times as many pixels as the target rectangle has units, so under the
    // scaled painter one image pixel lands on one output pixel.
    void bitmap(int id, double x, double y) {
        const QImage& img = image(id);
        p_.drawImage(QRectF(x, y, size(id).width(), size(id).height()), img);
    }
    // The part keeps its own offset inside the bitmap, so a lit crop lies exactly over the unlit
    // bitmap drawn at the same x and y. src is in panel pixels but drawImage wants image pixels:
    // at scale 2 a 320 by 201 part reads 640 by 402 pixels.
    void bitmapPart(int id, double x, double y, const QRectF& src) {
        const QImage& img = image(id);
        p_.drawImage(QRectF(x + src.x(), y + src.y(), src.width(), src.height()), img,
                     QRectF(src.x() * scale_, src.y() * scale_, src.width() * scale_, src.height() * scale_));
    }
    void text(const QRectF& r, int flags, const QString& s, const QColor& c) {
        p_.setFont(artFont(11, false));
        p_.setPen(c);
        p_.drawText(r, flags, s);
    }
    // A null colour skips that step. The fill goes first because it covers the whole rectangle and
    // would hide an outline drawn before it.
    void box(const QRectF& r, const QColor* outline, const QColor* fill) {
        if (fill) p_.fillRect(r, *fill);
        if (outline) strokeInside(p_, r, *outline, 2);
    }

    // Lights the bar from the left up to the reading. A reading of 47 gives scalePos 16 * 220 / 63
    // + 3 = 58, so end is 225 - 58 = 167 pixels.
    void barMeter(double x, double y, int lit, int reading, int marker, bool input) {
        bitmap(res::kBarBackground, x, y);
        const int end = 225 - scalePos(reading, 225);
        bitmapPart(input ? res::kBarInputLit : res::kBarOutputLit, x, y, QRectF(0, 0, end, 6));
        const int mp = scalePos(marker, 225);
        // scalePos counts from the right end here. The extra 3 is half the 6-pixel dot and centres
        // it on its value: marker 52 gives mp 41, so the dot starts at x + 181 and its centre is
        // at 184. Input markers above 42 take the warning dot; output markers keep the normal one.
        bitmap(input && marker > 42 ? res::kMarkerWarning : res::kMarkerNormal, x + 225 - 3 - mp, y);
        (void)lit;
    }
    // Lights the column from the top, so a smaller reading gives a longer bar: 40 lights 38 of the
    // 101 rows, 63 only 3. Unlike barMeter, the caller decides whether the marker shows a warning.
    void column(double x, double y, int reading, int marker, bool over) {
        bitmap(res::kColumnBackground, x, y);
        bitmapPart(res::kColumnLit, x, y, QRectF(0, 0, 6, scalePos(reading, 101)));
        bitmap(over ? res::kMarkerWarning : res::kMarkerNormal, x, y + scalePos(marker, 101) - 3);
    }
    // x and y are the top left corner of the 23-pixel face, and its centre is taken as (x + 11, y
    // + 11). Frame, face, pointers and label are painted in that order, each over the one before.
    // max divides the pointer angle and must not be zero.
    void knob(double x, double y, const QString& caption, int pos, int max, int start, int state, bool frame,
              const QString& label, bool twoLine = false) {
        // state: 1 normal, 2 focused, 3 engaged
        if (frame) {
            box(QRectF(x - 23, y - 5, 69, 51), nullptr, &w::PanelBlue);
            box(QRectF(x - 23, y - 5, 69, 51), state == 1 ? &w::Silver : &w::Amber, nullptr);
        }
        bitmap(state == 3 ? res::kKnobFaceEngaged : res::kKnobFace, x, y);
        // Angles grow clockwise because y points down. Position 0 sits at 120 degrees, lower left,
        // and max at 420, which is 60 degrees, lower right. Position 9 of 14 gives about 313
        // degrees, upper right. Truncation puts the tip on a whole panel pixel.
        auto pointer = [&](int ppos, const QColor& c) {
            const double a = (120.0 + 300.0 * ppos / max) * 3.14159 / 180.0;
            p_.setPen(QPen(c, 2));
            p_.drawLine(QPointF(x + 11, y + 11),
                        QPointF(std::trunc(x + 11 + 11 * std::cos(a)), std::trunc(y + 11 + 11 * std::sin(a))));
        };
        // The start position is drawn first so that the black pointer stays on top where the two
        // overlap near the centre. It is left out when the value has not moved.
        if (start != pos) pointer(start, w::Silver);
        pointer(pos, Qt::black);
        const int labelId = state == 3 ? res::kValueLabelEngaged : res::kValueLabel;
        // Puts the 59-pixel label under the middle of the face, 3 pixels below its lower edge.
        const double left = x - 29 + 11, top = y + 26;
        bitmap(labelId, left, top);
        if (twoLine) bitmap(labelId, left, top + 15);
        // While engaged, dark red means the value still equals the start and black that it has
        // changed.
        const QColor tc = state == 3 ? (pos == start ? w::DarkRed : QColor(Qt::black)) : w::Amber;
        text(QRectF(left, top, 59, twoLine ? 28 : 14), Qt::AlignCenter, label, tc);
        // The font has to be set before measuring, because fontMetrics() uses the painter's
        // current font and the caption's box is built from that size.
        p_.setFont(artFont(11, false));
        const QSizeF m = p_.fontMetrics().size(0, caption);
        // The caption ends 3 pixels above the face, or 3 above the frame, whose top edge is 5
        // pixels higher.
        const double bottom = y - 3 - (frame ? 5 : 0);
        text(QRectF(x + 11 - m.width() / 2 - 2, bottom - m.height(), m.width() + 4, m.height()), Qt::AlignCenter,
             caption, state == 1 ? w::Silver : w::Amber);
    }
    // Rows are 14 pixels high and the box adds 6, so four rows give 62. ticked and focusedRow are
    // independent: the focus can rest on a row that is not the chosen one. A negative focusedRow
    // means no focus and turns the caption and outline silver.
    void selector(double x, double y, int width, const QString& caption, const QStringList& rows, int ticked,
                  int focusedRow) {
        const QColor c = focusedRow >= 0 ? w::PaleCyan : w::Silver;
        text(QRectF(x, y - 17, 200, 14), Qt::AlignLeft | Qt::AlignVCenter, caption, c);
        box(QRectF(x, y, width, 14 * rows.size() + 6), &c, &w::PanelBlue);
        for (int i = 0; i < rows.size(); ++i) {
            const double ry = y + 14 * i;
            const QColor rc = i == focusedRow ? w::Amber : w::Silver;
            box(QRectF(x + 5, ry + 5, 9, 9), &rc, nullptr);
            // The 3-pixel tick sits in the middle of the 9-pixel box, 3 pixels in from each side,
            // and takes the same colour as the box.
            if (i == ticked) p_.fillRect(QRectF(x + 8, ry + 8, 3, 3), rc);
            text(QRectF(x + 18, ry, width - 13, 18), Qt::AlignLeft | Qt::AlignVCenter, rows[i],
                 i == focusedRow ? w::PaleCyan : w::Silver);
        }
    }
    // state only picks the caption colour. The face comes from id, so the caller must pass a
    // matching pair, such as a disabled face with state 0.
    void button(int id, double x, double y, const QString& caption, int state /*1,2,0 disabled*/) {
        bitmap(id, x, y);
        const QSize s = size(id);
        const QColor c = state == 0 ? w::LightGrey : state == 1 ? w::Amber : w::DarkRed;
        p_.setFont(artFont(11, false));
        p_.setPen(c);
        p_.drawText(QRectF(x, y + 1, s.width(), s.height() - 1), Qt::AlignCenter | Qt::TextWordWrap, caption);
    }
    // Centres the text on the 320-pixel pane with a rule on each side, 15 pixels clear of the text
    // and of the pane edge. A text 40 wide starts at 140, with rules from 15 to 125 and from 195
    // to 305.
    void title(const QString& s) {
        p_.setFont(artFont(11, false));
        const QSizeF m = p_.fontMetrics().size(0, s);
        const double left = std::trunc((320 - m.width()) / 2);
        text(QRectF(left, 10 - m.height() / 2, m.width(), m.height()), Qt::AlignCenter, s, w::PaleCyan);
        p_.fillRect(QRectF(15, 9, left - 30, 2), w::PaleCyan);
        p_.fillRect(QRectF(left + m.width() + 15, 9, 320 - 15 - (left + m.width() + 15), 2), w::PaleCyan);
    }
    // Fills the top 24 rows over the full width, so anything inside that strip, such as the
    // prior-screen button, has to be drawn afterwards.
    void subTitle(const QString& s) {
        p_.fillRect(QRectF(0, 0, 320, 24), w::PanelBlue);
        text(QRectF(0, 0, 320, 24), Qt::AlignCenter, s, w::TitleWhite);
    }
    // The strip always ends at 317, so left sets its width. Pages that show the main menu button
    // pass 29, the button's x of 3 plus its width of 26.
    void helpLine(double left, const QString& s) {
        p_.fillRect(QRectF(left, 206, 317 - left, 30), w::HelpLine);
        p_.setFont(artFont(11, false));
        p_.setPen(w::TitleWhite);
        p_.drawText(QRectF(left + 2, 206, 315 - left, 30), Qt::TextWordWrap, s);
    }

private:
    // Maps a value from 0 to 63 to a distance from the full-scale end, where larger values lie
    // nearer. For length 101, 63 gives 3, 40 gives 38 and 0 gives 99. The division is in integers
    // and drops the fraction.
    static int scalePos(int v, int len) { return (63 - v) * (len + 1 - 6) / 63 + 3; }
    // Renders a bitmap on first use and then reuses it. The returned reference stays valid while
    // this object lives, because later inserts into a std::map do not move its elements.
    const QImage& image(int id) {
        auto it = cache_.find(id);
        if (it == cache_.end()) it = cache_.emplace(id, renderBitmap(id, scale_)).first;
        return it->second;
    }
    QPainter& p_;
    int scale_;
    std::map<int, QImage> cache_;
};

void meterPane(Mock& m) {
    m.bitmap(res::kMeterBackground, 0, 0);
    m.bitmap(res::kInputAnalog, 9, 11);
    m.barMeter(79, 11, 0, 47, 52, true);
    m.barMeter(79, 24, 0, 40, 45, true);
    m.barMeter(79, 55, 0, 58, 60, false);
    m.barMeter(79, 68, 0, 57, 60, false);
    m.column(37, 109, 44, 40, false);
    m.column(60, 109, 50, 47, false);
    m.column(83, 109, 36, 33, true);
    const int lim[] = {55, 47, 60, 40, 30};
    // column() lights more for smaller readings, so 63 - lim makes the bar grow with lim: 55
    // becomes reading 8 and lights 86 rows. The marker's reading is 4 lower, which puts it
    // slightly below the lit end.
    for (int i = 0; i < 5; ++i) m.column(147 + 24 * i, 109, 63 - lim[i], 63 - lim[i] - 4, i == 4);
    m.column(299, 109, 63, 50, false);
    m.text(QRectF(7, 226, 313, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Preset: Rock Hot *"),
           w::TitleWhite);
    m.text(QRectF(7, 226, 303, 14), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("1:30:07 PM"), w::TitleWhite);
}

// Mixes the normal, focused and pressed artwork in one pane so the states can be compared side by
// side.
void mainMenu(Mock& m) {
    m.bitmap(res::kPanelBackground, 0, 0);
    m.bitmap(res::kMenuPresetsFocused, 56, 92);
    m.bitmap(res::kMenuScheduleNormal, 169, 92);
    m.bitmap(res::kMenuEncodingNormal, 189, 116);
    m.bitmap(res::kMenuOutputNormal, 169, 140);
    m.bitmap(res::kMenuSystemPressed, 110, 164);
    m.bitmap(res::kMenuInputNormal, 56, 140);
    m.bitmap(res::kMenuProcessNormal, 36, 116);
    m.bitmap(res::kMainMenuPressed, 3, 206);
    m.helpLine(3, QStringLiteral("Choose, save, rename and delete presets"));
}

void blockPage(Mock& m) {
    m.bitmap(res::kPageBackground, 0, 0);
    m.bitmap(res::kPanelBackground, 0, 0); // the bottom strip comes from the panel background
    // Covers the top 201 rows with the page artwork again and leaves the panel background showing
    // only below them.
    m.bitmapPart(res::kPageBackground, 0, 0, QRectF(0, 0, 320, 201));
    m.subTitle(QStringLiteral("Low Band AGC"));
    m.bitmap(res::kPriorScreenActive, 295, 3);
    m.text(QRectF(2, 39, 200, 14), Qt::AlignLeft, QStringLiteral("L AGC G/R"), w::Silver);
    m.bitmap(res::kGainMeterFrame, 10, 54);
    m.column(35, 69, 40, 36, false);
    // The four knobs cover the three states. Release is engaged with its start at 6 and its value
    // at 9, so it shows both pointers and a black label; the others sit at their start and show
    // one pointer.
    m.knob(93, 60, QStringLiteral("Attack"), 9, 14, 9, 2, true, QStringLiteral("20ms"));
    m.knob(173, 60, QStringLiteral("Release"), 9, 14, 6, 3, true, QStringLiteral("1.0s"));
    m.knob(93, 140, QStringLiteral("Make-Up Gain"), 3, 7, 3, 1, true, QStringLiteral("3"));
    m.knob(173, 140, QStringLiteral("Gate Thresh"), 0, 7, 0, 1, true, QStringLiteral("OFF"));
    m.selector(230, 55, 80, QStringLiteral("RTP Speed"), {"Slow", "Medium", "Fast", "Very Fast"}, 1, 2);
    m.selector(230, 135, 80, QStringLiteral("RTP Level"), {"Low", "Medium", "High"}, 0, -1);
    m.bitmap(res::kMainMenuNormal, 3, 206);
    m.helpLine(29, QStringLiteral("Selects how quickly the low band AGC reacts"));
    m.bitmap(res::kVolumeTrack, 195, 211);
    // The 20-pixel handle has 100 pixels of travel on the 120-pixel track, so an offset of 50 is
    // the middle.
    m.bitmap(res::kVolumeHandleFocused, 195 + 50, 211);
}

void presetPage(Mock& m) {
    m.bitmap(res::kPanelBackground, 0, 0);
    m.bitmapPart(res::kPageBackground, 0, 0, QRectF(0, 0, 320, 201));
    m.title(QStringLiteral("Preset"));
    m.button(res::kButtonWideActive, 20, 40, QStringLiteral("Choose"), 2);
    m.button(res::kButtonWideNormal, 20, 65, QStringLiteral("Modify"), 1);
    m.button(res::kButtonWideNormal, 20, 90, QStringLiteral("Save Current"), 1);
    m.button(res::kButtonWideNormal, 20, 115, QStringLiteral("Save Current As"), 1);
    m.button(res::kButtonWideDisabled, 20, 140, QStringLiteral("Compare"), 0);
    m.button(res::kButtonMediumNormal, 140, 166, QStringLiteral("Rename"), 1);
    m.button(res::kButtonMediumActive, 210, 166, QStringLiteral("Delete"), 2);
    m.button(res::kButtonMediumDisabled, 20, 170, QStringLiteral("New"), 0);
    m.button(res::kButtonTinyNormal, 95, 170, QStringLiteral("WB"), 1);
    m.button(res::kButtonSmallActive, 122, 140, QStringLiteral("Enhance"), 2);
    m.text(QRectF(140, 22, 100, 14), Qt::AlignLeft, QStringLiteral("Presets"), w::Silver);
    const QColor outline = w::Amber;
    m.box(QRectF(138, 41, 164, 119), &outline, &w::PanelBlue);
    const char* items[] = {"Rock Hot", "Talk", "Classical", "Dance", "Jazz", "News", "Pop Bright", "Urban"};
    // Rows are 12 pixels apart. Row 2 is the selected one, and its bar must be painted before its
    // text. Row 0, the preset named on the meters pane, is dark red.
    for (int i = 0; i < 8; ++i) {
        const double top = 46 + 12 * i;
        if (i == 2) {
            const QColor bar = w::PaleCyan;
            m.box(QRectF(143, top, 144, 13), nullptr, &bar);
        }
        m.text(QRectF(145, top, 140, 12), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(items[i]),
               i == 0   ? w::DarkRed
               : i == 2 ? w::PanelBlue
                        : w::TitleWhite);
    }
    m.bitmap(res::kMainMenuFocused, 3, 206);
    m.helpLine(29, QStringLiteral("Puts the selected preset on air"));
    // An entry field's buttons, engaged.
    m.bitmap(res::kEntryOkActive, 252, 180);
    m.bitmap(res::kEntryCancelNormal, 272, 180);
}

} // namespace

// Lays four 320 by 240 panes side by side with 8-pixel gaps, 1304 by 240 pixels at scale 1. scale
// must be 1 or 2, as renderBitmap() gives a null image for anything else.
QImage renderPreview(int scale) {
    QImage img(4 * 320 * scale + 3 * 8 * scale, 240 * scale, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(30, 30, 30));
    void (*panes[])(Mock&) = {meterPane, mainMenu, blockPage, presetPage};
    for (int i = 0; i < 4; ++i) {
        // Each pane gets a fresh painter, so the offset, clip, font and pen of one pane do not
        // carry over to the next. It is also gone before the image is returned.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.scale(scale, scale);
        // Comes after scale(), so the step of 320 + 8 is in panel pixels. The clip set next is
        // relative to the moved origin and keeps a pane from painting into its neighbour.
        p.translate(i * 328, 0);
        p.setClipRect(QRectF(0, 0, 320, 240));
        Mock m(p, scale);
        panes[i](m);
    }
    return img;
}

} // namespace tarvo::artgen
