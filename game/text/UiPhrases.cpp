#include "game/text/UiPhrases.h"

#include <array>
#include <map>

#include "game/state/VariblesGlobal.h"
#include "game/text/DeviceLanguage.h"
#include "game/text/MenuPhrases.h"

namespace game::text {

namespace {

constexpr std::array<std::string_view, 6> kLanguages{"English", "Russian", "German",
                                                      "Turkish", "Spanish", "Japanese"};

using Row = std::array<const char*, kLanguages.size()>;

// English, Russian, German, Turkish, Spanish, Japanese.
const std::map<std::string_view, Row, std::less<>>& Table() {
  static const std::map<std::string_view, Row, std::less<>> table = {
      // keys and buttons the prompt names
      {"key.tap", {"E / click", "E / щелчок", "E / Klick", "E / tıkla", "E / clic", "E / クリック"}},
      {"key.pad", {"A", "A", "A", "A", "A", "A"}},
      {"button.continue", {"CONTINUE", "ПРОДОЛЖИТЬ", "WEITER", "DEVAM", "CONTINUAR", "つづける"}},
      {"title.chapter1", {"CHAPTER 1", "ГЛАВА 1", "KAPITEL 1", "BÖLÜM 1", "CAPÍTULO 1", "第1章"}},
      {"title.chapter2", {"CHAPTER 2", "ГЛАВА 2", "KAPITEL 2", "BÖLÜM 2", "CAPÍTULO 2", "第2章"}},
      {"prompt.use", {"Use", "Использовать", "Benutzen", "Kullan", "Usar", "使う"}},
      // things in the hand
      {"Axe", {"Axe", "Топор", "Axt", "Balta", "Hacha", "斧"}},
      {"Code", {"Note with the code", "Записка с кодом", "Zettel mit dem Code", "Şifreli not", "Nota con el código",
                "暗証番号のメモ"}},
      {"Crowbar", {"Crowbar", "Монтировка", "Brecheisen", "Levye", "Palanca", "バール"}},
      {"KeyDark", {"Dark key", "Тёмный ключ", "Dunkler Schlüssel", "Siyah anahtar", "Llave oscura", "黒い鍵"}},
      {"KeyGreen", {"Green key", "Зелёный ключ", "Grüner Schlüssel", "Yeşil anahtar", "Llave verde", "緑の鍵"}},
      {"KeyRed", {"Red key", "Красный ключ", "Roter Schlüssel", "Kırmızı anahtar", "Llave roja", "赤い鍵"}},
      {"Knife", {"Knife", "Нож", "Messer", "Bıçak", "Cuchillo", "ナイフ"}},
      {"Kusachki", {"Wire cutters", "Кусачки", "Drahtschere", "Tel makası", "Cortaalambres", "ワイヤーカッター"}},
      {"Molotok", {"Hammer", "Молоток", "Hammer", "Çekiç", "Martillo", "ハンマー"}},
      {"Pistol", {"Stun gun", "Электрошокер", "Elektroschocker", "Şok tabancası", "Pistola eléctrica", "スタンガン"}},
      {"Saw", {"Saw", "Пила", "Säge", "Testere", "Sierra", "のこぎり"}},
      {"Screwdriver", {"Screwdriver", "Отвёртка", "Schraubenzieher", "Tornavida", "Destornillador", "ドライバー"}},
      {"Wood", {"Board", "Доска", "Brett", "Tahta", "Tabla", "板"}},
      {"canoePaddle", {"Paddle", "Весло", "Paddel", "Kürek", "Remo", "パドル"}},
      {"jerrycan", {"Petrol can", "Канистра", "Benzinkanister", "Benzin bidonu", "Bidón de gasolina", "ガソリン缶"}},
      {"keycar", {"Car keys", "Ключи от машины", "Autoschlüssel", "Araba anahtarı", "Llaves del coche", "車の鍵"}},
      {"map", {"Map", "Карта", "Karte", "Harita", "Mapa", "地図"}},
      {"meat", {"Meat", "Мясо", "Fleisch", "Et", "Carne", "肉"}},
      {"wheel1", {"Wheel", "Колесо", "Rad", "Tekerlek", "Rueda", "タイヤ"}},
      {"wheel2", {"Wheel", "Колесо", "Rad", "Tekerlek", "Rueda", "タイヤ"}},
      {"wrench01", {"Wrench", "Гаечный ключ", "Schraubenschlüssel", "İngiliz anahtarı", "Llave inglesa", "スパナ"}},
      // things picked up for good
      {"Battery", {"Stun gun battery", "Батарейка для шокера", "Akku für den Schocker", "Şok tabancası pili",
                   "Batería de la pistola", "スタンガンの電池"}},
      {"BankaEnergy", {"Energy drink", "Энергетик", "Energydrink", "Enerji içeceği", "Bebida energética",
                       "エナジードリンク"}},
      {"PartPistol", {"Stun gun part", "Деталь шокера", "Teil des Schockers", "Şok tabancası parçası",
                      "Pieza de la pistola", "スタンガンの部品"}},
      {"Gvozi", {"Nails", "Гвозди", "Nägel", "Çiviler", "Clavos", "釘"}},
      {"meatbig", {"Big piece of meat", "Большой кусок мяса", "Großes Stück Fleisch", "Büyük et parçası",
                   "Pedazo grande de carne", "大きな肉"}},
      // things used where they are
      {"door", {"Door", "Дверь", "Tür", "Kapı", "Puerta", "ドア"}},
      {"grate", {"Grate", "Решётка", "Gitter", "Izgara", "Reja", "格子"}},
      {"safe", {"Safe", "Сейф", "Safe", "Kasa", "Caja fuerte", "金庫"}},
      {"keypad", {"Keypad", "Кодовый замок", "Tastenfeld", "Tuş takımı", "Teclado", "テンキー"}},
      {"wardrobe", {"Wardrobe", "Шкаф", "Schrank", "Dolap", "Armario", "クローゼット"}},
      {"barrel", {"Barrel", "Бочка", "Fass", "Varil", "Barril", "樽"}},
      {"box", {"Box", "Ящик", "Kiste", "Sandık", "Caja", "箱"}},
      {"wall", {"Cracked wall", "Треснувшая стена", "Rissige Wand", "Çatlak duvar", "Pared agrietada",
                "ひび割れた壁"}},
      {"screw", {"Screw", "Винт", "Schraube", "Vida", "Tornillo", "ネジ"}},
      {"cable", {"Red cable", "Красный кабель", "Rotes Kabel", "Kırmızı kablo", "Cable rojo", "赤いケーブル"}},
      {"workbench", {"Workbench", "Верстак", "Werkbank", "Tezgâh", "Banco de trabajo", "作業台"}},
      {"car", {"Car", "Машина", "Auto", "Araba", "Coche", "車"}},
      {"ladder", {"Ladder", "Лестница", "Leiter", "Merdiven", "Escalera", "はしご"}},
      {"ladderBroken", {"Broken ladder", "Сломанная лестница", "Kaputte Leiter", "Kırık merdiven", "Escalera rota",
                        "壊れたはしご"}},
      {"plank", {"Nailed-down board", "Прибитая доска", "Festgenageltes Brett", "Çakılı tahta", "Tabla clavada",
                 "打ち付けられた板"}},
      {"hole", {"Hole in the floor", "Дыра в полу", "Loch im Boden", "Yerdeki delik", "Agujero en el suelo",
                "床の穴"}},
      {"radio", {"Radio", "Радио", "Radio", "Radyo", "Radio", "ラジオ"}},
      {"canoe", {"Canoe", "Каноэ", "Kanu", "Kano", "Canoa", "カヌー"}},
  };
  return table;
}

}  // namespace

std::string ChosenLanguageName() {
  const std::string& chosen = VariblesGlobal::SelectLanguage;
  return chosen.empty() ? DeviceLanguageName() : chosen;
}

std::string_view Phrase(std::string_view key, std::string_view language) {
  const auto& table = Table();
  size_t column = 0;
  for (size_t i = 0; i < kLanguages.size(); ++i)
    if (kLanguages[i] == language) column = i;
  auto row = table.find(key);
  if (row == table.end()) {
    const MenuPhraseRow* menu = FindMenuPhrase(key);
    if (!menu) return {};
    return (*menu)[column] ? (*menu)[column] : (*menu)[0];
  }
  const char* text = row->second[column];
  return text ? text : row->second[0];
}

std::string_view Phrase(std::string_view key) { return Phrase(key, ChosenLanguageName()); }

}  // namespace game::text
