#pragma once

#include "platform/TextFormat.h"

#include <QString>

class PageText;
class TextField;

// Text styling: turns a short list of choices into a text field's base format.
class Fonts {
public:
    static inline const QString NASKH = QStringLiteral("Naskh");
    static inline const QString ZAR = QStringLiteral("B Zar");
    static inline const QString TITR = QStringLiteral("B Titr");
    static inline const QString HOMA = QStringLiteral("B Homa");
    static inline const QString FRANKLIN = QStringLiteral("Franklin Gothic Medium");

    static inline const QString SIZE_S = QStringLiteral("s");
    static inline const QString SIZE_M = QStringLiteral("m");
    static inline const QString SIZE_L = QStringLiteral("l");

    // Replaces the whole base format of `field` and lays it out again at once. Sizes, shift and
    // line height are design units; a positive shift raises the text. The direction follows the
    // interface language `language` unless forced; a forced left-to-right wins over a forced
    // right-to-left.
    static void setFont(const QString& language, TextField* field, const QString& family,
                        unsigned size, int shift, const QString& colour, const QString& alignment,
                        unsigned lineHeight = 0, bool indented = false, bool forceRtl = false,
                        bool forceLtr = false);
    static void setFont(const QString& language, PageText* text, const QString& family,
                        unsigned size, int shift, const QString& colour, const QString& alignment,
                        unsigned lineHeight = 0, bool indented = false, bool forceRtl = false,
                        bool forceLtr = false);
    // The base format those choices give; `who` names the field in the debug log.
    static TextFormat format(const QString& language, const QString& who, const QString& family,
                             unsigned size, int shift, const QString& colour,
                             const QString& alignment, unsigned lineHeight = 0,
                             bool indented = false, bool forceRtl = false, bool forceLtr = false);

    // The reading text's size for a size label and a text language.
    static unsigned getSiz(const QString& label, const QString& language);

    // Makes sure the embedded families are registered before text is laid out.
    static void registerFonts();
};
