// The gauge handler's failure lines come from the program's text table.

#include "gauge/SDIHandler.h"
#include "support/LanguageScope.h"

#include <gtest/gtest.h>

TEST(GaugeTextSource, TheGaugeHandlerSpeaksTheCurrentLanguage) {
    InstallGaugeTextSource();
    {
        LanguageScope english(OffsetEnglish);
        EXPECT_EQ(TSDIHandler::FailureLine(0), "Tessra main board not calibrated (Failure)");
        EXPECT_EQ(TSDIHandler::FailureLine(1), "Weight above maximum (Failure)") << "mask 512";
    }
    LanguageScope german(OffsetGerman);
    EXPECT_EQ(TSDIHandler::FailureLine(1), QString::fromUtf8("Gewicht über Maximum (Fehler)"));
    EXPECT_EQ(TSDIHandler::FailureLine(11), "") << "there are eleven bits";
}
