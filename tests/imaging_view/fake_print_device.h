/*
 * Implements PrintDevice for tests with a fixed resolution and a page size in dots. Each BeginDoc
 * adds a white page image and opens a painter on it that Canvas returns until EndDoc. SetTitle
 * calls are recorded in Titles, and Setup only counts its calls in SetupRuns. Setting FailWith
 * makes BeginDoc fail and supplies ErrorText.
 */
#pragma once
// A printer for the tests: pages are drawn into images at the printer's resolution and kept.
#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "imaging_view/print_device.h"

namespace vantrel::test {

class FakePrintDevice : public PrintDevice {
public:
    FakePrintDevice(int dpi, double widthInches, double heightInches)
        : dpi_(dpi), width_(static_cast<int>(dpi * widthInches)), height_(static_cast<int>(dpi * heightInches)) {}

    int DpiX() const override { return dpi_; }
    int DpiY() const override { return dpi_; }
    int PageWidth() const override { return width_; }
    int PageHeight() const override { return height_; }
    void SetTitle(const std::string& title) override { Titles.push_back(title); }
    bool BeginDoc() override {
        if (!FailWith.empty()) return false;
        QImage page(width_, height_, QImage::Format_RGB32);
        page.fill(Qt::white);
        // The resolution is also stored on the image in dots per metre, e.g. 300 / 0.0254 rounds
        // to 11811, so a saved page keeps its DPI.
        const int dotsPerMetre = static_cast<int>(std::lround(dpi_ / 0.0254));
        page.setDotsPerMeterX(dotsPerMetre);
        page.setDotsPerMeterY(dotsPerMetre);
        Pages.push_back(page);
        // The painter draws into the element held in Pages, so tests read finished drawings from
        // there.
        painter_ = std::make_unique<QPainter>(&Pages.back());
        return true;
    }
    QPainter* Canvas() override { return painter_.get(); }
    bool EndDoc() override {
        // Destroying the painter ends painting, so the page is complete once EndDoc returns.
        painter_.reset();
        return true;
    }
    std::string ErrorText() const override { return FailWith; }
    bool Setup(QWidget*) override {
        ++SetupRuns;
        return true;
    }

    // BeginDoc fails with this text when it is not empty.
    std::string FailWith;
    std::vector<std::string> Titles;
    std::vector<QImage> Pages;
    int SetupRuns = 0;

private:
    int dpi_, width_, height_;
    std::unique_ptr<QPainter> painter_;
};

}  // namespace vantrel::test
