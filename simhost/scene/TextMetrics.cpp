#include "simhost/scene/TextMetrics.h"

namespace simhost {
namespace {

// DejaVu Sans's advance widths of ' ' to '~' in thousandths of an em, rounded up.
constexpr int kAsciiWidths[] = {
    318,  401, 460, 838, 637, 951, 780, 275, 391, 391, 500, 838, 318, 361, 318, 337,  //  !"#$%&'()*+,-./
    637,  637, 637, 637, 637, 637, 637, 637, 637, 637, 337, 337, 838, 838, 838, 531,  // 0-9 :;<=>?
    1000, 685, 687, 699, 771, 632, 576, 775, 752, 295, 295, 656, 558, 863, 749, 788,  // @A-O
    604,  788, 695, 635, 611, 732, 685, 989, 686, 611, 686, 391, 337, 391, 838, 500,  // P-Z [\]^_
    500,  613, 635, 550, 635, 616, 353, 635, 634, 278, 278, 580, 278, 975, 634, 612,  // `a-o
    635,  635, 412, 521, 393, 634, 592, 818, 592, 592, 525, 637, 337, 637, 838,       // p-z {|}~
};
static_assert(sizeof kAsciiWidths / sizeof kAsciiWidths[0] == 0x7f - 0x20, "one width for each character");
constexpr double kBoldWidening = 1.12;

}  // namespace

double TextWidth(const std::string& text, double fontSize, bool bold) {
    int thousandths = 0;
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            thousandths += kAsciiWidths[byte - 0x20];
        } else if ((byte & 0xc0) != 0x80) {
            thousandths += 1000;  // a control byte, or the first byte of a character beyond ASCII
        }
    }
    return thousandths / 1000.0 * fontSize * (bold ? kBoldWidening : 1.0);
}

}  // namespace simhost
