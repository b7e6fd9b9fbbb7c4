// The game's Latin-1 texts in Qt's strings.
#include "ui/game_text.h"

#include "base/text_encoding.h"

QString FromGameText(std::string_view text)
{
    // The Latin-1 bytes are turned into UTF-8 first, and the explicit length keeps any zero bytes
    // in the text.
    const std::string utf8 = Latin1ToUtf8(text);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string ToGameText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // Qt's UTF-8 is narrowed back to the game's Latin-1 bytes, again with the length given rather
    // than a terminator.
    return Utf8ToLatin1(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}
