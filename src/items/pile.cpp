// The pile's stored form.
#include "items/pile.h"

#include "base/byte_io.h"

void WritePile(TByteWriter& out, const TItemPile& pile)
{
    // Writes alive, column, row, then all ten slots including empty ones: 1 + 4 + 4 + 10*44 = 449
    // bytes. ReadPile reads the same order.
    out.U8(pile.alive);
    out.I32(pile.column);
    out.I32(pile.row);
    for (const TItem& item : pile.slots)
        WriteItem(out, item);
}

TItemPile ReadPile(TByteReader& in)
{
    TItemPile pile;
    pile.alive = in.U8();
    pile.column = in.I32();
    pile.row = in.I32();
    for (TItem& item : pile.slots)
        item = ReadItem(in);
    return pile;
}
