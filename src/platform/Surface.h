#pragma once

#include <memory>
#include <variant>
#include <vector>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QWidget>

#include "core/Drawing.h"

class QPainter;

namespace tv {

// The colours a drawing is painted in. On paper and in exported pictures it
// keeps the colours it was drawn in, black on white; on screen it follows
// the palette: white becomes the field's colour, black the text colour, and
// on a dark field a dark colour turns light (same hue), so no line or label
// is lost against it.
struct SurfaceColors {
    QColor field = Qt::white;
    QColor ink = Qt::black;
    bool recorded = true; // paint the colours as drawn

    static SurfaceColors onScreen(const QColor& field, const QColor& ink) { return {field, ink, false}; }
    QColor of(const QColor& drawn) const;
};

// A picture a drawing holds whole and that paints itself (a chart): the
// drawing places and scales it like its own operations, so it reaches the
// screen, exported pictures and printed pages the same way.
class SurfacePicture {
public:
    virtual ~SurfacePicture() = default;
    // Paints it filling `box`, in device units, in the colours given.
    virtual void paint(QPainter& painter, const QRectF& box, const SurfaceColors& colors) const = 0;
};

// A persistent drawing in twips. It keeps a display list of operations that
// tests can read exactly, paints it scaled to any device, and renders it to an
// image for reports.
class Surface {
public:
    struct Line {
        int x1, y1, x2, y2;
        QColor color;
    };
    // A connected run of lines in twips, painted as one shape.
    struct Polyline {
        std::vector<DrawingPoint> points;
        QColor color;
    };
    struct Text {
        int x, y;
        QString text;
        QColor color;
    };
    using Op = std::variant<Line, Polyline, Text>;
    // A picture in a box of the drawing, in twips.
    struct Picture {
        QRect box;
        std::shared_ptr<const SurfacePicture> picture;
    };

    Surface(int widthTwips, int heightTwips, QColor background = Qt::white);

    int width() const { return width_; }
    int height() const { return height_; }
    QColor background() const { return background_; }

    void clear(); // empties the drawing, position to (0, 0)
    void setForeColor(const QColor& color) { color_ = color; }
    QColor foreColor() const { return color_; }
    void setPosition(int x, int y)
    {
        x_ = x;
        y_ = y;
    }
    int currentX() const { return x_; }
    int currentY() const { return y_; }
    // A line in the drawing colour; the position moves to its end.
    void line(int x1, int y1, int x2, int y2);
    // Lines through the points in the drawing colour, as one shape; one point
    // is a dot. When painted, a curve keeps at most four points per device
    // column (decimateToColumns), which draws it the same. The position moves
    // to the last point.
    void polyline(std::vector<DrawingPoint> points);
    // Text at the current position, then the position moves to the start of
    // the next line (x 0, y + line height).
    void print(const QString& text);
    // A picture filling `box`; pictures are painted over the operations.
    void picture(const QRect& box, std::shared_ptr<const SurfacePicture> picture);

    void setFont(const QFont& font) { font_ = font; }
    const QFont& font() const { return font_; }
    int lineHeight() const; // twips, of the font

    const std::vector<Op>& ops() const { return ops_; }
    const std::vector<Picture>& pictures() const { return pictures_; }
    // The part of the drawing its operations cover, in twips: every line,
    // every text's box in the drawing's font and every picture's box. Empty
    // for an empty drawing.
    QRect bounds() const;

    // Paints the drawing onto a device at `scale` device units per twip,
    // horizontally and vertically apart.
    void paint(QPainter& painter, double scaleX, double scaleY, const SurfaceColors& colors = {}) const;
    // The image at the screen's resolution.
    QImage toImage() const;

private:
    int width_;
    int height_;
    QColor background_;
    QColor color_ = Qt::black;
    QFont font_;
    int x_ = 0;
    int y_ = 0;
    std::vector<Op> ops_;
    std::vector<Picture> pictures_;

    // The view showing this drawing, told to repaint when the drawing changes.
    friend class SurfaceView;
    void changed();
    QPointer<QWidget> view_;
};

// A widget that shows a Surface at the screen's scale and repaints it itself.
class SurfaceView : public QWidget {
    Q_OBJECT
public:
    explicit SurfaceView(Surface& surface, QWidget* parent = nullptr);
    Surface& surface() { return surface_; }
    // Resizes the widget to the surface's size in pixels.
    void fitToSurface();
    // The colours it paints in: its palette's field (Base) and text.
    SurfaceColors colors() const;
    // A view that may be made larger than its drawing shows the drawing
    // enlarged, evenly in both directions and centred, instead of beside an
    // empty field.
    void setScaledToFit(bool scaled);
    // How much larger than at the screen's scale the drawing is shown (1 at
    // its own size).
    double enlargement() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Surface& surface_;
    bool scaledToFit_ = false;
};

} // namespace tv
