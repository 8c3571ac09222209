#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "settingsui/PageColumns.h"

namespace settingsui {

// Where a page's controls go, told once: column by column, top down, each
// control a number of rows high, or sharing the row above in equal parts.
// place() lays them out for the page's present size.
class PagePlan {
public:
    explicit PagePlan(int columns) : PagePlan(std::vector<double>(columns, 1.0)) {}
    // Columns as wide as their weights tell.
    explicit PagePlan(std::vector<double> weights)
        : columns_(static_cast<int>(weights.size())), weights_(std::move(weights)) {}

    // A control below the last one of `column`, `rows` rows high, across
    // `span` columns.
    void below(int column, ui::Control& c, double rows = 1, int span = 1) {
        items_.push_back({&c, column, span, rows, 0, 1, true, 1, false});
    }
    // A label of several lines below the last control of `column`: `text`
    // broken into lines that fit its width, scrolled when they are more
    // than its height.
    void note(int column, ui::Label& l, double rows, std::string text) {
        below(column, l, rows);
        notes_.push_back({&l, std::move(text)});
    }
    // A label of several lines in part `part` of `of` of the row that
    // row() or below() gave last.
    void besideNote(ui::Label& l, int part, int of, std::string text) {
        beside(l, part, of);
        notes_.push_back({&l, std::move(text)});
    }
    // A row of `column` whose parts beside() fills.
    void row(int column, double rows = 1, int span = 1) {
        items_.push_back({nullptr, column, span, rows, 0, 1, true, 1, false});
    }
    // A control below the last one of `column` that takes the height its
    // column leaves (at least one row): a list or a log that grows with the
    // page while the rows around it keep their size.
    void fill(int column, ui::Control& c, int span = 1) {
        items_.push_back({&c, column, span, 1, 0, 1, true, 1, true});
    }
    // The rows the page is laid out for at least, fill() counting as one:
    // the rows grow with the page only past that many.
    void rows(double least) { least_ = least; }
    // A control in part `part` of `of` of the row that `below` gave last.
    void beside(ui::Control& c, int part, int of, int parts = 1) {
        const Item& last = items_.back();
        items_.push_back({&c, last.column, last.span, last.rows, part, of, false, parts, false});
    }

    // Places the controls for `page`; where their rows come out lower than
    // the screen's touch row, places them again as tall as rows of that
    // size need, for a pane to scroll.
    void placeInTouchRows(ui::Size page) const {
        place(page);
        const int row = lastRow_;
        if (row > 0 && row < ui::look::rowHeight()) {
            int bottom = 0;
            for (const Item& i : items_) {
                if (i.control != nullptr) {
                    bottom = std::max(bottom, i.control->rect().bottom());
                }
            }
            place({page.width, bottom * ui::look::rowHeight() / row + 1});
        }
    }

    void place(ui::Size page) const {
        std::vector<double> rows(columns_, 0.0);
        for (const Item& i : items_) {
            if (i.newRow) {
                for (int c = i.column; c < i.column + i.span; ++c) {
                    rows[c] += i.rows;
                }
            }
        }
        PageColumns grid(page, weights_,
                         std::max({1.0, least_, *std::max_element(rows.begin(), rows.end())}));
        lastRow_ = grid.row();
        std::vector<int> tops(columns_, 0);
        const ui::Font& font = PageColumns::textFont();
        ui::Rect row;
        for (size_t n = 0; n < items_.size(); ++n) {
            const Item& i = items_[n];
            if (i.newRow) {
                grid.column(i.column, i.span);
                int top = 0;
                for (int c = i.column; c < i.column + i.span; ++c) {
                    top = std::max(top, tops[c]);
                }
                grid.skipTo(top);
                double high = i.rows;
                if (i.fills) {
                    high = std::max(1.0, static_cast<double>(page.height - top) / grid.row() - rowsAfter(n));
                }
                row = grid.next(high);
                for (int c = i.column; c < i.column + i.span; ++c) {
                    tops[c] = top + static_cast<int>(grid.row() * high);
                }
            }
            if (i.control == nullptr) {
                continue;
            }
            i.control->move(PageColumns::part(row, i.part, i.of, i.parts));
            if (auto* label = dynamic_cast<ui::Label*>(i.control)) {
                label->setFont(font);
            }
        }
        for (const auto& [label, text] : notes_) {
            label->setWordWrap(true);
            label->setCaption(text);
        }
    }

private:
    // The rows that go below item `n` in any of its columns.
    double rowsAfter(size_t n) const {
        const Item& of = items_[n];
        double most = 0;
        for (int c = of.column; c < of.column + of.span; ++c) {
            double below = 0;
            for (size_t k = n + 1; k < items_.size(); ++k) {
                const Item& i = items_[k];
                if (i.newRow && i.column <= c && c < i.column + i.span) {
                    below += i.rows;
                }
            }
            most = std::max(most, below);
        }
        return most;
    }

    struct Item {
        ui::Control* control;
        int column;
        int span;
        double rows;
        int part;
        int of;
        bool newRow;
        int parts;
        bool fills;
    };
    int columns_;
    std::vector<double> weights_;
    double least_ = 1;
    mutable int lastRow_ = 0;
    std::vector<Item> items_;
    std::vector<std::pair<ui::Label*, std::string>> notes_;
};

}  // namespace settingsui
