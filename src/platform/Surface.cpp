#include "platform/Surface.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QLine>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QRegion>
#include <QScreen>
#include <QStaticText>

#include "core/Decimation.h"
#include "platform/Units.h"

namespace tv {

namespace {

// Point size of the font as it must be set on `device` so that the text keeps
// its size relative to the drawing at `scaleY` device units per twip.
double scaledPointSize(const QFont& font, double scaleY, const QPaintDevice* device)
{
    double twips = 0.0;
    if (font.pointSizeF() > 0)
        twips = font.pointSizeF() * 20.0;
    else if (font.pixelSize() > 0)
        twips = font.pixelSize() * twipsPerPixelY();
    else
        twips = 8.0 * 20.0;
    const int dpi = device ? device->logicalDpiY() : 96;
    const double points = twips * scaleY / (dpi > 0 ? dpi : 96) * 72.0;
    return std::max(points, 0.1);
}

QPoint toDevice(int x, int y, double scaleX, double scaleY)
{
    return QPoint(static_cast<int>(std::lround(x * scaleX)), static_cast<int>(std::lround(y * scaleY)));
}

// Laying a text out (itemizing and shaping it) costs more than drawing its
// glyphs, and a drawing shows the same few labels again on every repaint:
// the diagram of a series being typed in is repainted after every amount.
// So texts are laid out once per font and kept. Only one-line printable
// ASCII goes this way, where the laid-out text gives exactly the pixels of
// drawText at the same baseline; anything else is drawn with drawText.
class TextLayouts {
public:
    explicit TextLayouts(const QFont& font) : fontKey_(font.key()) { }

    static bool suits(const QString& text)
    {
        if (text.isEmpty() || text.size() > kLongest)
            return false;
        for (const QChar c : text)
            if (c.unicode() < 0x20 || c.unicode() > 0x7e)
                return false;
        return true;
    }

    const QStaticText& layout(const QString& text)
    {
        // Painting happens on the GUI thread only. A few fonts are kept, so
        // drawings in different fonts shown side by side do not evict each
        // other.
        static QHash<QString, QHash<QString, QStaticText>> byFont;
        if (!byFont.contains(fontKey_) && byFont.size() >= kMostFonts)
            byFont.clear();
        QHash<QString, QStaticText>& kept = byFont[fontKey_];
        if (kept.size() >= kMostTexts)
            kept.clear();
        auto found = kept.find(text);
        if (found == kept.end()) {
            QStaticText laidOut(text);
            laidOut.setTextFormat(Qt::PlainText);
            found = kept.insert(text, laidOut);
        }
        return *found;
    }

private:
    static constexpr qsizetype kLongest = 256;
    static constexpr qsizetype kMostTexts = 4096;
    static constexpr qsizetype kMostFonts = 8;
    QString fontKey_;
};

} // namespace

QColor SurfaceColors::of(const QColor& drawn) const
{
    if (recorded)
        return drawn;
    if (drawn == QColor(Qt::white))
        return field;
    if (drawn == QColor(Qt::black))
        return ink;
    if (field.lightness() < 128 && drawn.lightness() < 128)
        return QColor::fromHsl(drawn.hslHue(), drawn.hslSaturation(), 255 - drawn.lightness());
    return drawn;
}

Surface::Surface(int widthTwips, int heightTwips, QColor background)
    : width_(std::max(0, widthTwips)),
      height_(std::max(0, heightTwips)),
      background_(background)
{
    font_ = QFont(QStringLiteral("Sans Serif"), 8);
    font_.setStyleHint(QFont::SansSerif);
}

void Surface::changed()
{
    if (view_)
        view_->update();
}

void Surface::clear()
{
    ops_.clear();
    pictures_.clear();
    x_ = 0;
    y_ = 0;
    changed();
}

void Surface::line(int x1, int y1, int x2, int y2)
{
    ops_.emplace_back(Line{x1, y1, x2, y2, color_});
    x_ = x2;
    y_ = y2;
    changed();
}

void Surface::polyline(std::vector<DrawingPoint> points)
{
    if (!points.empty()) {
        x_ = points.back().x;
        y_ = points.back().y;
    }
    ops_.emplace_back(Polyline{std::move(points), color_});
    changed();
}

void Surface::print(const QString& text)
{
    ops_.emplace_back(Text{x_, y_, text, color_});
    x_ = 0;
    y_ += lineHeight();
    changed();
}

void Surface::picture(const QRect& box, std::shared_ptr<const SurfacePicture> picture)
{
    if (picture && !box.isEmpty())
        pictures_.push_back(Picture{box, std::move(picture)});
    changed();
}

QRect Surface::bounds() const
{
    const QFontMetrics metrics(font_);
    QRect covered;
    for (const Op& op : ops_) {
        if (const auto* l = std::get_if<Line>(&op)) {
            covered |= QRect(QPoint(std::min(l->x1, l->x2), std::min(l->y1, l->y2)),
                             QPoint(std::max(l->x1, l->x2), std::max(l->y1, l->y2)));
        } else if (const auto* p = std::get_if<Polyline>(&op)) {
            for (const DrawingPoint& point : p->points)
                covered |= QRect(point.x, point.y, 1, 1);
        } else if (const auto* t = std::get_if<Text>(&op)) {
            const int width = static_cast<int>(std::lround(metrics.horizontalAdvance(t->text) * twipsPerPixelX()));
            covered |= QRect(t->x, t->y, std::max(width, 1), lineHeight());
        }
    }
    for (const Picture& picture : pictures_)
        covered |= picture.box;
    return covered;
}

int Surface::lineHeight() const
{
    const QFontMetrics metrics(font_);
    return static_cast<int>(std::lround(metrics.height() * twipsPerPixelY()));
}

void Surface::paint(QPainter& painter, double scaleX, double scaleY, const SurfaceColors& colors) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    const QPoint bottomRight = toDevice(width_, height_, scaleX, scaleY);
    painter.fillRect(QRect(QPoint(0, 0), QSize(bottomRight.x(), bottomRight.y())), colors.of(background_));

    // One screen pixel wide at any scale, so a printed copy looks like the screen.
    const double penWidth = std::max(1.0, twipsPerPixelY() * scaleY);
    QPen pen(Qt::black);
    pen.setWidthF(penWidth);
    pen.setCapStyle(Qt::SquareCap);

    QFont font = font_;
    font.setPointSizeF(scaledPointSize(font_, scaleY, painter.device()));
    painter.setFont(font);
    const double ascent = QFontMetricsF(font, painter.device()).ascent();
    // A printer's engine draws laid-out text its own way; the screen's and an
    // image's draw it glyph for glyph as drawText does.
    const bool raster = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
    TextLayouts layouts(painter.font());

    for (const Op& op : ops_) {
        if (const auto* l = std::get_if<Line>(&op)) {
            pen.setColor(colors.of(l->color));
            painter.setPen(pen);
            const QPoint a = toDevice(l->x1, l->y1, scaleX, scaleY);
            const QPoint b = toDevice(l->x2, l->y2, scaleX, scaleY);
            if (a == b)
                painter.drawPoint(a);
            else
                painter.drawLine(a, b);
        } else if (const auto* p = std::get_if<Polyline>(&op)) {
            pen.setColor(colors.of(p->color));
            painter.setPen(pen);
            // Points that land on one device point are drawn once.
            QPolygon shape;
            for (const DrawingPoint& point : decimateToColumns(p->points, scaleX)) {
                const QPoint d = toDevice(point.x, point.y, scaleX, scaleY);
                if (shape.isEmpty() || shape.back() != d)
                    shape.append(d);
            }
            if (shape.size() == 1) {
                painter.drawPoint(shape.front());
            } else if (raster) {
                // Each segment capped on its own, pixel for pixel as lines
                // drawn one by one; a picture's pixels do not show the shape.
                QList<QLine> segments;
                segments.reserve(shape.size() - 1);
                for (qsizetype k = 1; k < shape.size(); ++k)
                    segments.append(QLine(shape[k - 1], shape[k]));
                painter.drawLines(segments);
            } else if (shape.size() > 1) {
                painter.drawPolyline(shape);
            }
        } else if (const auto* t = std::get_if<Text>(&op)) {
            painter.setPen(colors.of(t->color));
            const QPoint p = toDevice(t->x, t->y, scaleX, scaleY);
            if (raster && TextLayouts::suits(t->text))
                painter.drawStaticText(p, layouts.layout(t->text));
            else
                painter.drawText(QPointF(p.x(), p.y() + ascent), t->text);
        }
    }
    for (const Picture& picture : pictures_) {
        const QPoint topLeft = toDevice(picture.box.left(), picture.box.top(), scaleX, scaleY);
        const QPoint bottomRight = toDevice(picture.box.left() + picture.box.width(),
                                            picture.box.top() + picture.box.height(), scaleX, scaleY);
        painter.save();
        picture.picture->paint(painter, QRectF(topLeft, bottomRight), colors);
        painter.restore();
    }
    painter.restore();
}

QImage Surface::toImage() const
{
    QImage image(twipsToPixels(width_, height_), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const double dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpiX / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpiY / 0.0254)));
    image.fill(background_);
    QPainter painter(&image);
    paint(painter, 1.0 / twipsPerPixelX(), 1.0 / twipsPerPixelY());
    painter.end();
    return image;
}

SurfaceView::SurfaceView(Surface& surface, QWidget* parent) : QWidget(parent), surface_(surface)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The roles a style sheet's background and colour set too.
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);
    surface_.view_ = this;
    fitToSurface();
}

void SurfaceView::fitToSurface()
{
    resize(twipsToPixels(surface_.width(), surface_.height()));
}

SurfaceColors SurfaceView::colors() const
{
    return SurfaceColors::onScreen(palette().color(backgroundRole()), palette().color(foregroundRole()));
}

void SurfaceView::setScaledToFit(bool scaled)
{
    scaledToFit_ = scaled;
    update();
}

double SurfaceView::enlargement() const
{
    const QSize own = twipsToPixels(surface_.width(), surface_.height());
    if (!scaledToFit_ || own.isEmpty())
        return 1.0;
    return std::max(1.0, std::min(double(width()) / own.width(), double(height()) / own.height()));
}

void SurfaceView::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    const double factor = enlargement();
    if (factor > 1.0) {
        const QSize own = twipsToPixels(surface_.width(), surface_.height());
        painter.fillRect(rect(), colors().of(surface_.background()));
        painter.translate((width() - own.width() * factor) / 2.0, (height() - own.height() * factor) / 2.0);
        painter.scale(factor, factor);
        surface_.paint(painter, 1.0 / twipsPerPixelX(), 1.0 / twipsPerPixelY(), colors());
        return;
    }
    const double scaleX = 1.0 / twipsPerPixelX();
    const double scaleY = 1.0 / twipsPerPixelY();
    // Parts of the widget outside the drawing (if it was made larger) show
    // the drawing's background too. The drawing fills its own area, so an
    // opaque background is filled only outside it: a second fill of the
    // whole drawing would double the work of every repaint.
    const SurfaceColors shown = colors();
    const QColor background = shown.of(surface_.background());
    if (background.alpha() == 255) {
        const QPoint corner = toDevice(surface_.width(), surface_.height(), scaleX, scaleY);
        const QRegion outside = QRegion(rect()) - QRegion(0, 0, corner.x(), corner.y());
        for (const QRect& part : outside)
            painter.fillRect(part, background);
    } else {
        painter.fillRect(rect(), background);
    }
    surface_.paint(painter, scaleX, scaleY, shown);
}

} // namespace tv
