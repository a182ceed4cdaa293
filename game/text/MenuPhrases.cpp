/*
 * Maps a menu phrase key to its texts in six languages. The table is one constant map, built
 * during the first call and shared by the later ones, so a lookup costs a tree search and copies
 * no text. The result is a pointer into that map: a caller first tests it for null, then picks a
 * column by language number, and takes column 0 if that column is null. Nothing here checks the
 * column order, so it has to agree with the numbering the caller uses; in the order of
 * LanguageFiles, 2 is German and 5 is Japanese.
 */
#include "game/text/MenuPhrases.h"

#include <map>

namespace game::text {

// A new phrase needs its texts in column order. Neighbouring literals with no comma between them
// join into one string, which the long texts rely on to span lines, so a comma lost between two
// languages still compiles. Dropping it after "Loading" would put "LoadingЗагрузка" in column 0,
// German in column 1 and null in column 5, because array elements without an initialiser become
// null. A seventh text does not compile. If a key occurs twice, the map keeps one row and drops
// the other silently, so keys must be unique.
const MenuPhraseRow* FindMenuPhrase(std::string_view key) {
  // English, Russian, German, Turkish, Spanish, Japanese.
  static const std::map<std::string_view, MenuPhraseRow, std::less<>> table = {
      {"menu.loading", {"Loading", "Загрузка", "Laden", "Yükleniyor", "Cargando", "読み込み中"}},
      {"menu.welcomeBack", {"Welcome back. The house is waiting.", "С возвращением. Дом ждёт.",
                            "Willkommen zurück. Das Haus wartet.", "Tekrar hoş geldin. Ev bekliyor.",
                            "Bienvenido de nuevo. La casa espera.", "おかえり。家が待っている。"}},
      {"menu.continue", {"CONTINUE", "ПРОДОЛЖИТЬ", "WEITER", "DEVAM", "CONTINUAR", "つづける"}},
      {"menu.resume", {"RESUME", "ПРОДОЛЖИТЬ", "WEITER", "DEVAM ET", "REANUDAR", "再開"}},
      {"menu.paused", {"PAUSED", "ПАУЗА", "PAUSE", "DURAKLATILDI", "PAUSA", "一時停止"}},
      {"menu.quit", {"QUIT", "ВЫЙТИ", "BEENDEN", "ÇIKIŞ", "SALIR", "終了"}},
      {"menu.back", {"BACK", "НАЗАД", "ZURÜCK", "GERİ", "ATRÁS", "戻る"}},
      {"menu.privacy", {"PRIVACY", "КОНФИДЕНЦИАЛЬНОСТЬ", "DATENSCHUTZ", "GİZLİLİK", "PRIVACIDAD", "プライバシー"}},
      {"menu.rate", {"RATE", "ОЦЕНИТЬ", "BEWERTEN", "OYLA", "VALORAR", "評価する"}},
      {"menu.characters", {"CHARACTERS", "ПЕРСОНАЖИ", "FIGUREN", "KARAKTERLER", "PERSONAJES", "キャラクター"}},
      {"menu.achievements", {"ACHIEVEMENTS", "ДОСТИЖЕНИЯ", "ERFOLGE", "BAŞARILAR", "LOGROS", "実績"}},
      {"menu.language", {"LANGUAGE", "ЯЗЫК", "SPRACHE", "DİL", "IDIOMA", "言語"}},
      {"menu.languageRow", {"Language", "Язык", "Sprache", "Dil", "Idioma", "言語"}},
      {"menu.objective1", {"Escape from the house", "Сбегите из дома", "Flieh aus dem Haus", "Evden kaç",
                           "Escapa de la casa", "家から脱出せよ"}},
      {"menu.chapters", {"Choose a chapter", "Выберите главу", "Wähle ein Kapitel", "Bir bölüm seç",
                         "Elige un capítulo", "チャプターを選ぶ"}},
      {"menu.chapter1", {"CHAPTER 1", "ГЛАВА 1", "KAPITEL 1", "BÖLÜM 1", "CAPÍTULO 1", "チャプター1"}},
      {"menu.chapter2", {"CHAPTER 2", "ГЛАВА 2", "KAPITEL 2", "BÖLÜM 2", "CAPÍTULO 2", "チャプター2"}},
      {"menu.chapter3", {"CHAPTER 3", "ГЛАВА 3", "KAPITEL 3", "BÖLÜM 3", "CAPÍTULO 3", "チャプター3"}},
      {"menu.chapter1.name", {"The house", "Дом", "Das Haus", "Ev", "La casa", "家"}},
      {"menu.chapter2.name", {"The river", "Река", "Der Fluss", "Nehir", "El río", "川"}},
      {"menu.chapter3.name", {"Coming soon", "Скоро", "Demnächst", "Yakında", "Próximamente", "近日公開"}},
      {"menu.comingSoon", {"Chapter 3 is coming soon.", "Глава 3 скоро выйдет.", "Kapitel 3 kommt bald.",
                           "Bölüm 3 yakında geliyor.", "El capítulo 3 llegará pronto.", "チャプター3は近日公開。"}},
      {"menu.comingSoon.more",
       {"The road beyond the village is still dark. Something is waiting out there.",
        "Дорога за деревней ещё во тьме. Там что-то ждёт.",
        "Die Straße hinter dem Dorf ist noch dunkel. Dort draußen wartet etwas.",
        "Köyün ötesindeki yol hâlâ karanlık. Orada bir şey bekliyor.",
        "El camino más allá del pueblo sigue a oscuras. Algo espera allí fuera.",
        "村の先の道はまだ暗い。そこで何かが待っている。"}},
      {"menu.consent.title", {"Your privacy", "Ваша конфиденциальность", "Deine Privatsphäre", "Gizliliğiniz",
                              "Tu privacidad", "プライバシーについて"}},
      {"menu.consent.text",
       {"Ridora keeps your save and settings on this device and may show adverts from advertising partners. "
        "Please read the privacy policy and agree to it to play.",
        "Ridora хранит сохранения и настройки на этом устройстве и может показывать рекламу партнёров. "
        "Прочитайте политику конфиденциальности и примите её, чтобы играть.",
        "Ridora speichert Spielstand und Einstellungen auf diesem Gerät und kann Werbung von Partnern zeigen. "
        "Bitte lies die Datenschutzerklärung und stimme ihr zu, um zu spielen.",
        "Ridora kayıtlarınızı ve ayarlarınızı bu cihazda tutar ve reklam ortaklarının reklamlarını gösterebilir. "
        "Oynamak için lütfen gizlilik politikasını okuyup kabul edin.",
        "Ridora guarda tu partida y tus ajustes en este dispositivo y puede mostrar anuncios de sus socios. "
        "Lee la política de privacidad y acéptala para jugar.",
        "Ridoraはセーブと設定をこの端末に保存し、広告パートナーの広告を表示することがあります。"
        "プレイするにはプライバシーポリシーを読んで同意してください。"}},
      {"menu.consent.read", {"READ THE POLICY", "ПРОЧИТАТЬ", "LESEN", "POLİTİKAYI OKU", "LEER LA POLÍTICA",
                             "ポリシーを読む"}},
      {"menu.consent.agree", {"I AGREE", "ПРИНИМАЮ", "ICH STIMME ZU", "KABUL EDİYORUM", "ACEPTO", "同意する"}},
      {"menu.policy.text",
       {"Our advertising partners may use your device's advertising identifier to show adverts that match "
        "your interests. Do you agree to personalised adverts?",
        "Наши рекламные партнёры могут использовать рекламный идентификатор устройства, чтобы показывать "
        "рекламу по вашим интересам. Вы согласны на персонализированную рекламу?",
        "Unsere Werbepartner können die Werbe-ID deines Geräts nutzen, um Werbung nach deinen Interessen zu "
        "zeigen. Stimmst du personalisierter Werbung zu?",
        "Reklam ortaklarımız ilgi alanlarınıza uygun reklamlar göstermek için cihazınızın reklam kimliğini "
        "kullanabilir. Kişiselleştirilmiş reklamları kabul ediyor musunuz?",
        "Nuestros socios publicitarios pueden usar el identificador publicitario de tu dispositivo para "
        "mostrar anuncios según tus intereses. ¿Aceptas los anuncios personalizados?",
        "広告パートナーは、あなたの興味に合った広告を表示するために端末の広告IDを使うことがあります。"
        "パーソナライズ広告に同意しますか？"}},
      {"menu.policy.yes", {"YES", "ДА", "JA", "EVET", "SÍ", "はい"}},
      {"menu.policy.no", {"NO", "НЕТ", "NEIN", "HAYIR", "NO", "いいえ"}},
      {"menu.policy.partners", {"AD PARTNERS", "ПАРТНЁРЫ", "WERBEPARTNER", "REKLAM ORTAKLARI", "SOCIOS",
                                "広告パートナー"}},
      {"menu.policy.web", {"POLICY ON THE WEB", "ПОЛИТИКА В СЕТИ", "ERKLÄRUNG IM NETZ", "WEB'DE POLİTİKA",
                           "POLÍTICA EN LA WEB", "ウェブのポリシー"}},
      {"menu.policy.list", {"Google AdMob\nAppLovin\nMeta Audience Network", nullptr, nullptr, nullptr, nullptr,
                            nullptr}},
      {"menu.policy.after",
       {"You will still see adverts, but they will not be chosen from your interests. You can change this "
        "in the main menu at any time.",
        "Реклама останется, но не будет подбираться по вашим интересам. Это можно изменить в главном меню.",
        "Du siehst weiter Werbung, aber nicht nach deinen Interessen. Das kannst du jederzeit im Hauptmenü ändern.",
        "Reklamları görmeye devam edeceksiniz, ancak ilgi alanlarınıza göre seçilmeyecek. Bunu ana menüden "
        "istediğiniz zaman değiştirebilirsiniz.",
        "Seguirás viendo anuncios, pero no se elegirán según tus intereses. Puedes cambiarlo en el menú "
        "principal cuando quieras.",
        "広告は引き続き表示されますが、あなたの興味に基づいて選ばれることはありません。"
        "メインメニューからいつでも変更できます。"}},
      {"menu.policy.ok", {"OK", "ОК", "OK", "TAMAM", "OK", "OK"}},
      // settings rows
      {"menu.brightness", {"Brightness", "Яркость", "Helligkeit", "Parlaklık", "Brillo", "明るさ"}},
      {"menu.volume", {"Volume", "Громкость", "Lautstärke", "Ses", "Volumen", "音量"}},
      {"menu.music", {"Music", "Музыка", "Musik", "Müzik", "Música", "音楽"}},
      {"menu.effects", {"Effects", "Эффекты", "Effekte", "Efektler", "Efectos", "効果音"}},
      {"menu.invert", {"Invert look", "Инверсия взгляда", "Blick umkehren", "Bakışı ters çevir",
                       "Invertir la vista", "視点の反転"}},
      {"menu.fov", {"Field of view", "Поле зрения", "Sichtfeld", "Görüş alanı", "Campo de visión", "視野角"}},
      {"menu.fullscreen", {"Full screen", "Полный экран", "Vollbild", "Tam ekran", "Pantalla completa", "全画面"}},
      {"menu.window", {"Window size", "Размер окна", "Fenstergröße", "Pencere boyutu", "Tamaño de ventana",
                       "ウィンドウの大きさ"}},
      {"menu.vsync", {"Vertical sync", "Верт. синхронизация", "V-Sync", "Dikey senkron", "Sincronía vertical",
                      "垂直同期"}},
      {"menu.touch", {"Touch controls", "Сенсорное управление", "Touch-Steuerung", "Dokunmatik kontroller",
                      "Controles táctiles", "タッチ操作"}},
      {"menu.shadows", {"Shadows", "Тени", "Schatten", "Gölgeler", "Sombras", "影"}},
      {"menu.antialiasing", {"Smooth edges", "Сглаживание", "Kantenglättung", "Kenar yumuşatma", "Suavizado de bordes",
                             "アンチエイリアス"}},
      {"menu.low", {"Low", "Низкие", "Niedrig", "Düşük", "Bajas", "低"}},
      {"menu.high", {"High", "Высокие", "Hoch", "Yüksek", "Altas", "高"}},
      {"menu.ads", {"Ads", "Реклама", "Werbung", "Reklamlar", "Anuncios", "広告"}},
      {"menu.on", {"On", "Вкл", "An", "Açık", "Sí", "オン"}},
      {"menu.off", {"Off", "Выкл", "Aus", "Kapalı", "No", "オフ"}},
      {"menu.auto", {"Automatic", "Авто", "Automatisch", "Otomatik", "Automático", "自動"}},
      {"menu.shown", {"Shown", "Показано", "Sichtbar", "Göster", "Visibles", "表示"}},
      {"menu.hidden", {"Hidden", "Скрыто", "Verborgen", "Gizle", "Ocultos", "非表示"}},
  };
  // The match is on the whole key, byte for byte and with case counting: "menu.chapter1" and
  // "menu.chapter1.name" are two rows, and "Menu.quit" finds none. Keys that share a text in one
  // language stay separate because other languages differ: "menu.continue" and "menu.resume" are
  // both "WEITER" in German but "CONTINUAR" and "REANUDAR" in Spanish. The map's own keys are
  // views of string literals, which last for the whole run; a view of a temporary string would
  // dangle there. The key passed in is used for the search alone, so it may refer to a short-lived
  // string.
  auto it = table.find(key);
  // The address stays good after the return because the map is static and const: no insertion or
  // removal can free a row, so a caller may keep the pointer until statics are destroyed at exit.
  // Null here means that the key has no row, which differs from a row with null columns:
  // "menu.policy.list" is found, yet has text in column 0 alone and null in columns 1 to 5. Code
  // that reads a column must test that pointer too, since a std::string cannot be made from null.
  // For Spanish, column 4 of that row is null, so the English list of column 0 applies.
  return it == table.end() ? nullptr : &it->second;
}

}  // namespace game::text
