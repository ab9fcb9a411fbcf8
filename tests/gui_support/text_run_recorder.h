#pragma once
// A paint device that paints nothing and keeps every run of text painted on it, with its place
// and width: what a painting writes, including what a clip would hide of it.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTextItem>
#include <vector>

namespace vantrel::testing {

struct TextRun {
    QString Text;
    double Left = 0;
    double Right = 0;
    double Baseline = 0;
};

class TextRunRecorder : public QPaintDevice {
public:
    // Of the size, at the dots per inch of the widgets whose painting it takes (their fonts
    // measure alike).
    TextRunRecorder(QSize size, int dpi) : size_(size), dpi_(dpi) {}

    QPaintEngine* paintEngine() const override { return &engine_; }
    const std::vector<TextRun>& Runs() const { return engine_.runs; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth: return size_.width();
            case PdmHeight: return size_.height();
            case PdmWidthMM: return size_.width() * 254 / (10 * dpi_);
            case PdmHeightMM: return size_.height() * 254 / (10 * dpi_);
            case PdmNumColors: return 0;
            case PdmDepth: return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY: return dpi_;
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
            default: return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override {
            runs.push_back({item.text(), at.x(), at.x() + item.width(), at.y()});
        }
        Type type() const override { return QPaintEngine::User; }

        std::vector<TextRun> runs;
    };

    QSize size_;
    int dpi_;
    mutable Engine engine_;
};

}  // namespace vantrel::testing
