// The Generate window's controls and events.
#include "ui/windows/generate_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "base/byte_io.h"
#include "creatures/character_creation.h"
#include "creatures/pc.h"
#include "game/windows/window_texts.h"
#include "ui/game_text.h"

namespace {

// The core's texts end their lines with a carriage return and line feed; a label wants one.
QString LabelText(const std::string& text)
{
    QString s = FromGameText(text);
    // Each carriage-return and line-feed pair becomes one line feed; a lone carriage return or
    // line feed is left as it is.
    s.replace("\r\n", "\n");
    return s;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w,
                  int h)
{
    // The size is fixed by setGeometry and word wrap stays off, so each line must fit the given
    // width; the text's own line feeds are the only line breaks.
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(x, y, w, h);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A drop-down list of the record's values 0..count-1, each named by the core's word for it.
QComboBox* MakeList(QWidget* parent, const char* name, const char* (*word)(int), int count,
                    int y)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setGeometry(48, y, 97, 21);
    // Row n is named by word(n), so a list's currentIndex() is the record value itself and Roll
    // passes it to the model unchanged; with a count of zero the list stays empty and
    // currentIndex() is -1.
    for (int value = 0; value < count; ++value)
        list->addItem(FromGameText(word(value)));
    list->setCurrentIndex(0);
    return list;
}

} // namespace

TGenerateWindow::TGenerateWindow(TGenerateModel& model, QWidget* parent)
    : QDialog(parent), m_model(model)
{
    // The object names follow the numbering of the game's documents, like the controls below.
    setObjectName("Form3");
    setWindowTitle(GenerateTexts::Title);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(283, 379);

    auto* player = new QGroupBox(GenerateTexts::PlayerCharacter, this);
    player->setObjectName("GroupBox1");
    player->setGeometry(8, 8, 265, 321);

    MakeLabel(player, "Label1", GenerateTexts::Name, 8, 28, 38, 13);
    m_name = new QLineEdit(player);
    m_name->setObjectName("Edit1");
    m_name->setGeometry(48, 24, 97, 21);
    // QLineEdit cuts any longer text at its maximum length, so both typing and the name Roll puts
    // here stop at ShortStringCapacity characters.
    m_name->setMaxLength(ShortStringCapacity);

    MakeLabel(player, "Label2", GenerateTexts::Race, 8, 52, 38, 13);
    // Each list sits 4 pixels above its label's top, so the 13-pixel label lines up with the
    // 21-pixel box.
    m_race = MakeList(player, "ComboBox1", RaceWord, RaceCount, 48);
    MakeLabel(player, "Label3", GenerateTexts::Class, 8, 76, 38, 13);
    m_class = MakeList(player, "ComboBox2", ClassWord, ClassCount, 72);
    MakeLabel(player, "Label4", GenerateTexts::Sex, 8, 100, 38, 13);
    m_sex = MakeList(player, "ComboBox3", SexWord, SexCount, 96);

    auto* attributes = new QGroupBox(CommonTexts::Attributes, player);
    attributes->setObjectName("GroupBox2");
    attributes->setGeometry(152, 16, 105, 105);
    // These labels start empty; Roll fills them with the model's texts.
    m_attributes = MakeLabel(attributes, "Label5", {}, 8, 16, 40, 64);
    m_points = MakeLabel(attributes, "Label6", {}, 52, 16, 50, 64);
    m_armourClass = MakeLabel(attributes, "Label7", {}, 8, 82, 94, 16);

    auto* skills = new QGroupBox(CommonTexts::Skills, player);
    skills->setObjectName("GroupBox3");
    skills->setGeometry(8, 128, 249, 89);
    m_skills = MakeLabel(skills, "Label8", {}, 8, 16, 233, 68);

    auto* items = new QGroupBox(GenerateTexts::ItemsInBackpack, player);
    items->setObjectName("GroupBox4");
    items->setGeometry(8, 224, 249, 81);
    m_kit = MakeLabel(items, "Label9", {}, 8, 16, 233, 60);

    auto* ok = new QPushButton(CommonTexts::Ok, this);
    ok->setObjectName("Button1");
    ok->setGeometry(24, 344, 75, 25);
    ok->setDefault(true);
    auto* reroll = new QPushButton(GenerateTexts::Reroll, this);
    reroll->setObjectName("Button2");
    reroll->setGeometry(104, 344, 75, 25);
    // With auto-default off, Enter stays on OK even while Reroll or Cancel has the focus.
    reroll->setAutoDefault(false);
    auto* cancel = new QPushButton(CommonTexts::Cancel, this);
    cancel->setObjectName("Button3");
    cancel->setGeometry(184, 344, 75, 25);
    cancel->setAutoDefault(false);

    // Connected after the lists got their first entry, so creating the window rolls nothing.
    for (QComboBox* list : {m_race, m_class, m_sex})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { Roll(); });
    connect(reroll, &QPushButton::clicked, this, [this] { Roll(); });
    // OK only closes the window as accepted; the name is read afterwards through Name().
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The window is centred on the parent's screen, or on the primary screen when there is no
    // parent; with no screen at all, it stays where Qt put it.
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString TGenerateWindow::Name() const
{
    // Returns whatever the field holds now: the rolled name, or the player's edit of it.
    return m_name->text();
}

void TGenerateWindow::Roll()
{
    // The three list indices are the race, class and sex values, as MakeList builds them.
    TGenerateView view =
        m_model.Roll(m_race->currentIndex(), m_class->currentIndex(), m_sex->currentIndex());
    // Every roll overwrites the name field, so a name the player typed is lost on Reroll or on any
    // list change.
    m_name->setText(LabelText(view.name));
    m_attributes->setText(LabelText(view.attributes));
    m_points->setText(LabelText(view.points));
    m_armourClass->setText(LabelText(view.armourClass));
    m_skills->setText(LabelText(view.skills));
    m_kit->setText(LabelText(view.kit));
}

void TGenerateWindow::showEvent(QShowEvent* event)
{
    // The base handler runs first, so the dialog is shown before the roll fills it.
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; only a show made by the program rolls, so restoring keeps the current roll.
    if (!event->spontaneous())
        Roll();
}
