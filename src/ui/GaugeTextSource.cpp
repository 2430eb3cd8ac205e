#include "WideLanguageHandler.h"

#include "gauge/SDIHandler.h"
#include "ui/TextIds.h"

#include <iterator>

namespace {

// "Weight above maximum (Failure)": the status bit's text and the failure mark.
QString FailureLine(int bit) {
    if (bit < 0 || bit >= static_cast<int>(std::size(Texts::Gauge::StatusBits)))
        return {};
    return GetText(Texts::Gauge::StatusBits[bit]) + QStringLiteral(" (") +
           GetText(Texts::Common::Failure) + QStringLiteral(")");
}

} // namespace

// Kept apart from the text lookups so that programs using only the texts do
// not pull in the gauge handler.
void InstallGaugeTextSource() {
    TSDIHandler::SetTextSource(&FailureLine);
}
