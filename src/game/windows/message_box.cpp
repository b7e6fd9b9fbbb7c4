// The message box's table: a notice shows OK alone; a question shows Yes and No (and Swap
// before them), its focus on Yes and Escape on No.
#include "game/windows/message_box.h"

#include "game/windows/window_texts.h"

namespace {

constexpr TMessageBoxButton Ok{"Button1", CommonTexts::Ok, mrOk};
constexpr TMessageBoxButton Yes{"Button2", MessageBoxTexts::Yes, mrYes};
constexpr TMessageBoxButton No{"Button3", MessageBoxTexts::No, mrNo};
constexpr TMessageBoxButton Swap{"Button4", MessageBoxTexts::Swap, mrSwap};

constexpr std::array<TMessageBoxKind, 3> Kinds{{
    {{Ok, Ok, Ok}, 1, 0, 0},       // mbOk
    {{Yes, No, No}, 2, 0, 1},      // mbYesNo
    {{Swap, Yes, No}, 3, 1, 2},    // mbYesNoSwap
}};

} // namespace

const TMessageBoxKind& MessageBoxKind(int kind)
{
    return kind >= 0 && kind < static_cast<int>(Kinds.size()) ? Kinds[static_cast<std::size_t>(kind)]
                                                              : Kinds[mbOk];
}

TMsgResult MessageBoxEscapeResult(int kind)
{
    const TMessageBoxKind& box = MessageBoxKind(kind);
    return box.buttons[box.escape].result;
}
