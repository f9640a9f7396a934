/*
 * Holds the fixed data the disc is drawn from: the products with their texts and accent colours,
 * and the buttons with their sizes, places and kinds. A button refers to its product by position
 * in the product list, with -1 for none, so the two tables must be edited together. Each is built
 * on the first call and handed out by reference.
 */
#include "catalogue.h"

namespace autorun::demodisc {

// The order matters: Buttons() names products by index, 0 for the first entry and 7 for the
// partner's. Inserting or moving an entry means renumbering there too.
const std::vector<Product>& Products() {
    static const std::vector<Product> list = {
        {"KAVRO_AL",
         "Alder Write",
         "Word processing",
         {"Letters, reports and books with live page layout.", "Styles, outlines and a 120,000-word speller.",
          "Opens and saves the common office formats."},
         Rgb(38, 166, 110),
         false},
        {"KAVRO_BE",
         "Bentley Calc",
         "Spreadsheets",
         {"Sheets of a million cells, recalculated as you type.", "Over 300 functions and one-click charts.",
          "Pivot tables for every ledger and budget."},
         Rgb(52, 124, 226),
         false},
        {"KAVRO_CI",
         "Cimarron Draw",
         "Illustration",
         {"Vector drawing with curves, layers and gradients.", "A library of 5,000 clip-art pictures.",
          "Exports crisp artwork for print and screen."},
         Rgb(236, 128, 36),
         false},
        {"KAVRO_DO",
         "Dovetail Base",
         "Databases",
         {"Tables, forms and reports without programming.", "Queries by example, joins by drag and drop.",
          "Shares one database across the office network."},
         Rgb(150, 88, 210),
         false},
        {"KAVRO_EU",
         "Eureka Present",
         "Presentations",
         {"Slides with transitions, notes and handouts.", "Fifty designer templates to start from.",
          "Runs full screen on any projector."},
         Rgb(218, 68, 112),
         false},
        {"KAVRO_FY",
         "Fyrestone Mail",
         "Mail and calendar",
         {"All your mail, contacts and meetings in one place.",
          "Filters, folders and a fast full-text search.", "Reminders that follow you across the week."},
         Rgb(226, 186, 40),
         false},
        {"KAVRO_GA",
         "Gatewright Network",
         "Networking tools",
         {"Connect every desk to the office and the Internet.", "Dial-up, shared printers and file servers.",
          "A monitor that shows what the network is doing."},
         Rgb(28, 174, 196),
         false},
        {"TARNELWB",
         "Tarnel WebBuilder",
         "From our partner Tarnel Software",
         {"Design web pages as easily as a letter.", "Tables, frames and image maps without HTML.",
          "Publishes a whole site with a single click."},
         Rgb(146, 194, 48),
         true},
    };
    // The list lives until the program ends, so callers may keep pointers to its entries, as
    // RenderCell does while drawing.
    return list;
}

// The numbers in a row are cell width, height, left and top, then after the kind comes the product
// index. MAIN_EXI reaches 553 + 87 = 640 and 442 + 38 = 480, so its backdrop must be at least that
// large. Widths include the margins that ShapeFor leaves around the body.
const std::vector<Button>& Buttons() {
    // An index of 0 or more is used on Products() without a range check, so it must stay below the
    // number of products. Rows with -1 get fixed wording and colours that depend on their kind
    // alone.
    static const std::vector<Button> list = {
        {"MAIN_ALD", 131, 46, 328, 102, ButtonKind::Product, 0},
        {"MAIN_BEN", 162, 46, 317, 150, ButtonKind::Product, 1},
        {"MAIN_CIM", 173, 46, 311, 200, ButtonKind::Product, 2},
        {"MAIN_DOV", 176, 46, 312, 248, ButtonKind::Product, 3},
        {"MAIN_EUK", 172, 46, 316, 296, ButtonKind::Product, 4},
        {"MAIN_FYR", 187, 46, 326, 345, ButtonKind::Product, 5},
        {"MAIN_GAT", 255, 46, 343, 392, ButtonKind::Product, 6},
        {"MAIN_TAR", 205, 72, 97, 395, ButtonKind::Partner, 7},
        {"MAIN_EXI", 87, 38, 553, 442, ButtonKind::Exit, -1},
        {"PRODUCT2", 127, 46, 67, 302, ButtonKind::Install, -1},
        {"PRODUCT3", 86, 38, 470, 440, ButtonKind::Main, -1},
        {"PRODUCT4", 80, 38, 559, 440, ButtonKind::ProductExit, -1},
    };
    return list;
}

}  // namespace autorun::demodisc
