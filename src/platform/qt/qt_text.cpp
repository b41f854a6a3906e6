/*
 * Both directions pass through UTF-8, the form that the codec and QString share, so no
 * Windows-1252 mapping is needed here.
 */
#include "platform/qt/qt_text.h"

#include "platform/text_codec.h"

namespace tarvo::platform {

QString fromCp1252(std::string_view bytes) {
    std::string utf8 = cp1252ToUtf8(bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toCp1252(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    return utf8ToCp1252(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

} // namespace tarvo::platform
