// The texts of every language, one row per text and one column per language, in the
// column order of the language items. Typed exactly as the product shows them:
// trailing blanks belong to the texts, and the two messages join their lines with CRLF.
#include "screen/ui/LanguageTable.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string>

namespace telvane {
namespace {

constexpr std::size_t kLanguageCount = kLanguageItems.size();

struct TextRow {
    std::string LanguageTexts::*key;
    std::array<std::string_view, kLanguageCount> texts;
};

constexpr TextRow kRows[] = {
    {&LanguageTexts::TextScanning,
     {"Escaneando...", "Escanejant...", "Escaneando...", "Scanning...", "Recherche...",
      "Datenabfrage...", "Informatie opvragen...", "Scansione..."}},
    {&LanguageTexts::LabelLapTimes,
     {"Tiempos vuelta", "Temps volta", "Tiempus revolada", "Lap Times", "Temps au tour",
      "Rundenzeiten", "Rondetijden", "Tempi sul giro"}},
    {&LanguageTexts::LabelLap,
     {"Vuelta", "Volta", "Revolada", "Lap", "Tour", "Runde", "Ronde", "Giro"}},
    {&LanguageTexts::LabelFuelLastLap,
     {"Litros última vuelta", "Litres última volta", "Llitrus ultima revolada", "Liters last lap",
      "Litres dernier tour", "Liter / letzte Runde", "Liters / Laatste Ronde",
      "Litri ultimo giro"}},
    {&LanguageTexts::LabelWater,
     {"Agua", "Aigua", "Augua", "Water", "Eau", "Wasser", "Water", "Acqua"}},
    {&LanguageTexts::LabelOil, {"Aceite", "Oli", "Aceite", "Oil", "Huile", "Öl", "Olie", "Olio"}},
    {&LanguageTexts::ButtonLimiter,
     {"LIMITADOR", "LIMITADOR", "LIMITADOR", "SPD LIMIT", "Limiteur", "Begrenzer", "Begrenzer",
      "LIMIT VEL"}},
    {&LanguageTexts::ButtonPits,
     {"BOXES", "BOXES", "BOXES", "PITS", "STANDS", "Box", "Pitbox", "BOX"}},
    {&LanguageTexts::ButtonTc, {"CT", "CT", "CT", "TC", "TC", "TC", "TC", "TC"}},
    {&LanguageTexts::ButtonAbs, {"ABS", "ABS", "ABS", "ABS", "ABS", "ABS", "ABS", "ABS"}},
    {&LanguageTexts::ButtonIgnition,
     {"CONTACTO", "CONTACTE", "CONTACTO", "CONTACT", "CONTACT", "Zündung", "Contact",
      "INIETTORI"}},
    {&LanguageTexts::ButtonEngine,
     {"MOTOR", "MOTOR", "MOTOR", "ENGINE", "MOTEUR", "Motor", "Motor", "MOTORE"}},
    {&LanguageTexts::MenuFile,
     {"Archivo", "Arxiu", "Archivu", "File", "Fichier", "Datei", "Bestand", "File"}},
    {&LanguageTexts::MenuExit,
     {"Salir", "Sortir", "Pesllar", "Exit", "Sortir", "Beenden", "Afsluiten", "Esci"}},
    {&LanguageTexts::MenuOptions,
     {"Opciones", "Opcions", "Opciones", "Options", "Options", "Optionen", "Opties", "Opzioni"}},
    {&LanguageTexts::MenuGraphics,
     {"Gráficos", "Gràfics", "Gráficos", "Graphics", "Graphiques", "Graphiken", "Graphics",
      "Grafici"}},
    {&LanguageTexts::MenuMetric,
     {"Metrico", "Mètric", "Metricu", "Metric", "Métrique ", "Metrisch ", "Metric", "Metrico"}},
    {&LanguageTexts::MenuImperial,
     {"Imperial", "Imperial", "Imperial", "Imperial", "Impérial ", "Imperial", "Imperial",
      "Imperiale"}},
    {&LanguageTexts::MenuScanTime,
     {"Tiempo Refresco", "Temps Refresc", "Tiempu Refresco", "Scan Time", "Intervalle...",
      "Aktualisierungsrate", "Scan tijd", "Tempo Scansione"}},
    {&LanguageTexts::MenuConnection,
     {"Conexión", "Conexió", "Conexión", "Connection", "Connexion", "Verbindung", "Verbinding",
      "Connessione"}},
    {&LanguageTexts::MenuConnectionNone,
     {"Ninguna", "Cap", "Ninguna", "None", "Aucun", "Keine", "Geen", "Nessuna"}},
    {&LanguageTexts::MenuServer,
     {"Servidor", "Servidor", "Servidor", "Server", "Serveur", "Server", "Server", "Server"}},
    {&LanguageTexts::MenuClient,
     {"Cliente", "Client", "Veceru", "Client", "Client", "Klient", "Client", "Client"}},
    {&LanguageTexts::MenuShowServerData,
     {"Ver Datos Servidor", "Veure Dades Servidor", "Ver Datos Servidor", "Show Server Data",
      "Show Données Serveur", "Show Serverdaten", "Show ServerInformatie", "Mostra dati server"}},
    {&LanguageTexts::MenuAbout,
     {"Acerca de", "Info", "Alrodiu de", "About", "A Propos", "Über", "Over",
      "Informazioni su..."}},
    {&LanguageTexts::TextRunning,
     {"rFactor EN MARCHA", "rFactor EN MARXA", "rFactor N'ANDANCIA", "rFactor RUNNING",
      "rFactor LANCE", "rFactor GESTARTET", "rFactor GESTART", "rFactor IN ESECUZIONE"}},
    {&LanguageTexts::TextNotRunning,
     {"rFactor NO CARGADO", "rFactor NO CARREGAT", "rFactor NO CARGADO", "rFactor NOT RUNNING",
      "rFactor NON LANCE", "rFactor NICHT GESTARTET", "rFactor NIET GESTART",
      "rFactor NON IN ESECUZ."}},
    {&LanguageTexts::TextBest,
     {"Mejor", "Millor", "Meyor", "Best", "Meilleur", "Beste", "Beste", "Migliore"}},
    {&LanguageTexts::TextLast,
     {"Ultima", "Ultima", "Ultima", "Last", "Dernier", "Letzte", "Laatste", "Ultimo"}},
    {&LanguageTexts::ButtonTcLow,
     {"CT BAJO", "CT BAIX", "CT BAXU", "TC LOW", "TC BAS", "TC niedrig", "TC Laag", "TC BASSO"}},
    {&LanguageTexts::ButtonTcHigh,
     {"CT ALTO", "CT ALT", "CT ALTU", "TC HIGH", "TC HAUT", "TC hoch", "TC Hoog", "TC ALTO"}},
    {&LanguageTexts::ButtonAbsLow,
     {"ABS BAJO", "ABS BAIX", "ABS BAXU", "ABS LOW", "ABS BAS", "ABS niedrig", "ABS Laag",
      "ABS BASSO"}},
    {&LanguageTexts::ButtonAbsHigh,
     {"ABS ALTO", "ABS ALT", "ABS ALTU", "ABS HIGH", "ABS HAUT", "ABS hoch", "ABS Hoog",
      "ABS ALTO"}},
    {&LanguageTexts::TextListening,
     {"ESCUCHANDO", "ESCOLTANT", "ESCUCHANDO", "LISTENING", "EN ECOUTE", "ABHÖREN", "LUISTEREN",
      "IN ASCOLTO"}},
    {&LanguageTexts::TextConnecting,
     {"CONECTANDO", "CONECTANT", "CONECTANDO", "CONNECTING", "CONNEXION", "VERBINDUNGSAUFBAU",
      "VERBINDING...", "COLLEGAMENTO"}},
    {&LanguageTexts::TextConnected,
     {"CONECTADO", "CONECTAT", "CONECTADO", "CONNECTED", "CONNECTE", "VERBUNDEN", "VERBONDEN",
      "CONNESSO"}},
    {&LanguageTexts::TextNone,
     {"N/A", "N/A", "N/A", "NONE", "AUCUN", "KEINE VERBINDUNG", "GEEN VERBINDING", "NESSUNO"}},
    {&LanguageTexts::TitleServerData,
     {"Datos Servidor", "Dades Servidor", "Datos Servidor", "Server Data", "Données Serveur",
      "Serverdaten", "ServerInformatie", "Dati Server"}},
    {&LanguageTexts::TitleClientData,
     {"Datos Cliente", "Dades Client", "Datos Veceru", "Client data", "Données Client",
      "Klientdaten", "ClientInformatie", "Dati Client"}},
    {&LanguageTexts::LabelIpAddress,
     {"Dirección IP", "Adreça IP", "Direición IP", "IP Adress", "Adresse IP", "IP Adresse",
      "IP Adres", "Indirizzo IP"}},
    {&LanguageTexts::LabelPort,
     {"Puerto", "Port", "Puertu", "Port", "Port", "Port", "Poort", "Porta"}},
    {&LanguageTexts::ButtonAccept,
     {"Aceptar", "Acceptar", "Aceutar", "OK", "OK", "OK", "OK", "OK"}},
    {&LanguageTexts::MsgIpInvalid,
     {"La IP introducida no es valida\r\n"
       "Debería de tener la forma XXX.XXX.XXX.XXX\r\n"
       "Donde XXX es un valor numerico de 000 a 255",
      "La IP introduida no es vàlida\r\n"
       "Hauria de tenir la forma XXX.XXX.XXX.XXX\r\n"
       "on XXX es un valor numèric de 000 a 255",
      "La IP introducida no es valida\r\n"
       "Debería de tener la forma XXX.XXX.XXX.XXX\r\n"
       "Donde XXX es un valor numerico de 000 a 255",
      "The IP adress is not valid\r\n"
       "should be in the form XXX.XXX.XXX.XXX\r\n"
       "where XXX is a numeric value from 000 to 255",
      "Cette adresse IP n'est pas valide\r\n"
       "Elle devrait être au format XXX.XXX.XXX.XXX\r\n"
       "où XXX est une valeur comprise entre 000 et 255",
      "Ungültige IP Adresse\r\n"
       "Richtige Schreibweise beachten XXX.XXX.XXX.XXX\r\n"
       "XXX Zahlenwert von 000 bis 255",
      "Ongeldig IP Adres\r\n"
       "Correcte invoer nodig zoals XXX.XXX.XXX.XXX\r\n"
       "XXX Getallenreeks van 000 tot 255",
      "L'indirizzo IP non è valido\r\n"
       "dovrebbe essere nella forma XXX.XXX.XXX.XXX\r\n"
       "dove xxx è un valore numerico da 000 a 255"}},
    {&LanguageTexts::MsgPortInvalid,
     {"El puerto introducido no es valido\r\n"
       "introduce un valor entre 1 y 65535",
      "El port introduit no es vàlid\r\n"
       "introdueix un valor entre 1 i 65535",
      "El puerto introducido no es valido\r\n"
       "introduce un valor entre 1 y 65535",
      "Wrong port number\r\n"
       "Should be a number between 1 and 65535",
      "Mauvais numero de port\r\n"
       "Ce devrait être une valeur entre 1 et 65535",
      "Falscher Port\r\n"
       "Zahl muss zwischen 1 und 65535 sein",
      "Verkeerde Poort\r\n"
       "Getal moet tussen 1 en 65535 zijn.",
      "Numero di porta errato\r\n"
       "Dovrebbe essere un numero tra 1 e 65535"}},
    {&LanguageTexts::AboutTitle,
     {"Acerca de rFactor Telvane", "Sobre el rFactor Telvane", "Alrodiu de rFactor Telvane",
      "About rFactor Telvane", "A Propos de rFactor Telvane", "Über rFactor Telvane",
      "Over rFactor Telvane", "Informazioni su rFactor Telvane"}},
    {&LanguageTexts::AboutDescription,
     {"Visualizador de datos auxiliar para el simulador de carreras rFactor de ISI.",
      "Visualitzador de dades auxiliar per el simulador de carreres rFactor de ISI.",
      "Visualizador de datos auxiliar para el simulador de carreras rFactor de ISI.",
      "Auxiliar data screen for ISI's rFactor race simulator",
      "Affichage déporté des données techniques pour la simulation rFactor de ISI",
      "Zusätzlicher Datenmonitor für ISI's rFactor Racing Simulator",
      "Telemetry-monitor voor ISI's rFactor Racing Simulator",
      "Schermo dati ausiliario per il simulatore di guida rFactor dei ISI"}},
    {&LanguageTexts::AboutCredit,
     {"Programado por [ODRA]Ukko", "Programat per [ODRA]Ukko", "Programado por [ODRA]Ukko",
      "Programmed by [ODRA]Ukko", "Programmé par [ODRA]Ukko", "Programmiert von [ODRA]Ukko",
      "Geprogrameerd door [ODRA]Ukko", "Programmato da [ODRA]Ukko"}},
    // The relay's connection texts. French sets its colons and semicolons off with a
    // no-break space, so that a wrapped line never starts with one.
    {&LanguageTexts::TextConnectionLost,
     {"CONEXIÓN PERDIDA", "CONNEXIÓ PERDUDA", "CONEXÓN PERDIDA", "CONNECTION LOST",
      "CONNEXION PERDUE", "KEINE VERBINDUNG", "GEEN VERBINDING", "CONNESSIONE PERSA"}},
    {&LanguageTexts::MsgServerRefused,
     {"El servidor %1 rechazó la conexión: nadie escucha en ese puerto",
      "El servidor %1 ha rebutjat la connexió: ningú no escolta en aquest port",
      "El servidor %1 refugó la conexón: naide escucha nesi puertu",
      "Server %1 refused the connection: nothing is listening on that port",
      "Le serveur %1 a refusé la connexion\u00A0: rien n'écoute sur ce port",
      "Server %1 hat die Verbindung abgelehnt: auf diesem Port wartet niemand",
      "Server %1 heeft de verbinding geweigerd: niemand luistert op die poort",
      "Il server %1 ha rifiutato la connessione: nessuno è in ascolto su quella porta"}},
    {&LanguageTexts::MsgServerClosed,
     {"El servidor %1 cerró la conexión", "El servidor %1 ha tancat la connexió",
      "El servidor %1 zarró la conexón", "Server %1 closed the connection",
      "Le serveur %1 a fermé la connexion", "Server %1 hat die Verbindung getrennt",
      "Server %1 heeft de verbinding verbroken", "Il server %1 ha chiuso la connessione"}},
    {&LanguageTexts::MsgServerSilent,
     {"El servidor %1 no envía datos desde hace más de %2 segundos",
      "El servidor %1 no envia dades des de fa més de %2 segons",
      "El servidor %1 nun unvía datos dende hai más de %2 segundos",
      "No data from server %1 for more than %2 seconds",
      "Aucune donnée du serveur %1 depuis plus de %2\u00A0secondes",
      "Seit über %2 Sekunden keine Daten von Server %1",
      "Al meer dan %2 seconden geen gegevens van server %1",
      "Nessun dato dal server %1 da più di %2 secondi"}},
    {&LanguageTexts::MsgServerUnreachable,
     {"No se puede conectar con el servidor %1: %2", "No es pot connectar amb el servidor %1: %2",
      "Nun se pue coneutar col servidor %1: %2", "Cannot reach server %1: %2",
      "Impossible de joindre le serveur %1\u00A0: %2", "Server %1 ist nicht erreichbar: %2",
      "Server %1 is niet bereikbaar: %2", "Impossibile raggiungere il server %1: %2"}},
    {&LanguageTexts::MsgPortNeedsAdmin,
     {"El puerto %1 requiere permisos de administrador en este equipo; elige un puerto a partir del 1024",
      "El port %1 requereix permisos d'administrador en aquest equip; tria un port a partir del 1024",
      "El puertu %1 precisa permisos d'alministrador nesti equipu; escueyi un puertu a partir del 1024",
      "Port %1 needs administrator rights on this computer; choose port 1024 or above",
      "Le port %1 exige les droits d'administrateur sur cet ordinateur\u00A0; choisissez un port à partir de 1024",
      "Port %1 erfordert auf diesem Rechner Administratorrechte; bitte einen Port ab 1024 wählen",
      "Poort %1 vereist op deze computer beheerdersrechten; kies een poort vanaf 1024",
      "La porta %1 richiede i diritti di amministratore su questo computer; scegli una porta da 1024 in su"}},
    {&LanguageTexts::MsgPortInUse,
     {"El puerto %1 ya está en uso; elige otro puerto", "El port %1 ja està en ús; tria'n un altre",
      "El puertu %1 yá ta n'usu; escueyi otru puertu", "Port %1 is already in use; choose another port",
      "Le port %1 est déjà utilisé\u00A0; choisissez-en un autre",
      "Port %1 ist bereits belegt; bitte einen anderen Port wählen",
      "Poort %1 is al in gebruik; kies een andere poort", "La porta %1 è già in uso; scegline un'altra"}},
    {&LanguageTexts::MsgCannotListen,
     {"No se puede escuchar en el puerto %1: %2", "No es pot escoltar al port %1: %2",
      "Nun se pue escuchar nel puertu %1: %2", "Cannot listen on port %1: %2",
      "Impossible d'écouter sur le port %1\u00A0: %2", "Port %1 kann nicht geöffnet werden: %2",
      "Kan niet luisteren op poort %1: %2", "Impossibile mettersi in ascolto sulla porta %1: %2"}},
    {&LanguageTexts::MenuWebDashboard,
     {"Panel en el navegador", "Tauler al navegador", "Panel nel restolador", "Dashboard in the browser",
      "Tableau de bord dans le navigateur", "Dashboard im Browser", "Dashboard in de browser",
      "Cruscotto nel browser"}},
    {&LanguageTexts::MsgDashboardOpen,
     {"Abre esta dirección en el navegador de un móvil o una tableta de la misma red:",
      "Obre aquesta adreça al navegador d'un mòbil o una tauleta de la mateixa xarxa:",
      "Abri esta direición nel restolador d'un móvil o una tableta de la mesma rede:",
      "Open this address in the browser of a phone or tablet on the same network:",
      "Ouvrez cette adresse dans le navigateur d'un téléphone ou d'une tablette du même réseau\u00A0:",
      "Diese Adresse im Browser eines Handys oder Tablets im selben Netz öffnen:",
      "Open dit adres in de browser van een telefoon of tablet in hetzelfde netwerk:",
      "Apri questo indirizzo nel browser di un telefono o di un tablet della stessa rete:"}},
    {&LanguageTexts::TextDashboardOffline,
     {"SIN CONEXIÓN CON EL PANEL, RECONECTANDO...", "SENSE CONNEXIÓ AMB EL TAULER, RECONNECTANT...",
      "ENSIN CONEXÓN COL PANEL, RECONEUTANDO...", "NO CONNECTION TO THE PANEL, RECONNECTING...",
      "PAS DE CONNEXION AU TABLEAU DE BORD, RECONNEXION...", "KEINE VERBINDUNG ZUM PANEL, NEUER VERSUCH...",
      "GEEN VERBINDING MET HET PANEEL, OPNIEUW VERBINDEN...", "NESSUNA CONNESSIONE AL CRUSCOTTO, RICONNESSIONE..."}},
    {&LanguageTexts::ButtonCancel,
     {"Cancelar", "Cancel·lar", "Encaboxar", "Cancel", "Annuler", "Abbrechen", "Annuleren", "Annulla"}},
    {&LanguageTexts::MsgNoSimulator,
     {"rFactor aún no detectado: ¿está TelvanePluginEasy.dll en la carpeta Plugins de rFactor, y rFactor en marcha?",
      "rFactor encara no detectat: és TelvanePluginEasy.dll a la carpeta Plugins de rFactor, i rFactor en marxa?",
      "rFactor entá nun detectáu: ¿ta TelvanePluginEasy.dll na carpeta Plugins de rFactor, y rFactor en marcha?",
      "rFactor not seen yet: is TelvanePluginEasy.dll in rFactor's Plugins folder, and is rFactor running?",
      "rFactor pas encore détecté\u00A0: TelvanePluginEasy.dll est-il dans le dossier Plugins de rFactor, et rFactor lancé\u00A0?",
      "rFactor noch nicht erkannt: Liegt TelvanePluginEasy.dll im Plugins-Ordner von rFactor, und läuft rFactor?",
      "rFactor nog niet gezien: staat TelvanePluginEasy.dll in de map Plugins van rFactor, en draait rFactor?",
      "rFactor non ancora rilevato: TelvanePluginEasy.dll è nella cartella Plugins di rFactor, e rFactor è avviato?"}},
    {&LanguageTexts::MsgNoSimulatorWine,
     {"Con Wine o Proton: el juego iniciado por este mismo usuario.",
      "Amb Wine o Proton: el joc iniciat per aquest mateix usuari.",
      "Con Wine o Proton: el xuegu aniciáu por esti mesmu usuariu.",
      "Under Wine or Proton: the game started by this same user.",
      "Sous Wine ou Proton\u00A0: le jeu lancé par ce même utilisateur.",
      "Unter Wine oder Proton: das Spiel vom selben Benutzer gestartet.",
      "Onder Wine of Proton: het spel gestart door dezelfde gebruiker.",
      "Con Wine o Proton: il gioco avviato da questo stesso utente."}},
    {&LanguageTexts::TitleTeam,
     {"Equipo", "Equip", "Equipu", "Team", "Équipe", "Team", "Team", "Squadra"}},
    {&LanguageTexts::MsgTeamUnreachable,
     {"el servidor del equipo %1 no responde; se vuelve a intentar",
      "el servidor de l'equip %1 no respon; es torna a provar",
      "el sirvidor del equipu %1 nun respuende; tórnase a intentar",
      "the team's broker %1 does not answer; trying again",
      "le serveur de l'équipe %1 ne répond pas\u00A0; nouvel essai",
      "der Server des Teams %1 antwortet nicht; neuer Versuch",
      "de server van het team %1 antwoordt niet; opnieuw proberen",
      "il server della squadra %1 non risponde; nuovo tentativo"}},
    {&LanguageTexts::MsgTeamUnknownHost,
     {"la dirección %1 del servidor del equipo no se conoce",
      "l'adreça %1 del servidor de l'equip no es coneix",
      "la direición %1 del sirvidor del equipu nun se conoz",
      "the address %1 of the team's broker is not known",
      "l'adresse %1 du serveur de l'équipe est inconnue",
      "die Adresse %1 des Team-Servers ist unbekannt",
      "het adres %1 van de server van het team is onbekend",
      "l'indirizzo %1 del server della squadra è sconosciuto"}},
    {&LanguageTexts::MsgTeamBadCredentials,
     {"el servidor del equipo rechaza el usuario o la contraseña",
      "el servidor de l'equip rebutja l'usuari o la contrasenya",
      "el sirvidor del equipu refuga l'usuariu o la contraseña",
      "the team's broker refused the user name or password",
      "le serveur de l'équipe refuse l'utilisateur ou le mot de passe",
      "der Team-Server lehnt Benutzer oder Passwort ab",
      "de server van het team weigert de gebruiker of het wachtwoord",
      "il server della squadra rifiuta l'utente o la password"}},
    {&LanguageTexts::MsgTeamNotAllowed,
     {"el servidor del equipo no permite este usuario",
      "el servidor de l'equip no permet aquest usuari",
      "el sirvidor del equipu nun permite esti usuariu",
      "the team's broker does not allow this user",
      "le serveur de l'équipe n'autorise pas cet utilisateur",
      "der Team-Server erlaubt diesen Benutzer nicht",
      "de server van het team staat deze gebruiker niet toe",
      "il server della squadra non consente questo utente"}},
    {&LanguageTexts::MsgTeamBadCertificate,
     {"el certificado del servidor del equipo %1 no es de confianza",
      "el certificat del servidor de l'equip %1 no és de confiança",
      "el certificáu del sirvidor del equipu %1 nun ye de confianza",
      "the certificate of the team's broker %1 is not trusted",
      "le certificat du serveur de l'équipe %1 n'est pas reconnu",
      "dem Zertifikat des Team-Servers %1 wird nicht vertraut",
      "het certificaat van de server van het team %1 wordt niet vertrouwd",
      "il certificato del server della squadra %1 non è attendibile"}},
    {&LanguageTexts::MsgTeamLost,
     {"se perdió la conexión con el servidor del equipo; se vuelve a intentar",
      "s'ha perdut la connexió amb el servidor de l'equip; es torna a provar",
      "perdióse la conexón col sirvidor del equipu; tórnase a intentar",
      "the connection to the team's broker was lost; trying again",
      "la connexion au serveur de l'équipe est perdue\u00A0; nouvel essai",
      "die Verbindung zum Team-Server ist verloren; neuer Versuch",
      "de verbinding met de server van het team is verbroken; opnieuw proberen",
      "la connessione al server della squadra è persa; nuovo tentativo"}},
    {&LanguageTexts::MsgTeamFailed,
     {"el servidor del equipo %1 no se puede usar",
      "el servidor de l'equip %1 no es pot fer servir",
      "el sirvidor del equipu %1 nun se pue usar",
      "the team's broker %1 cannot be used",
      "le serveur de l'équipe %1 est inutilisable",
      "der Team-Server %1 ist nicht nutzbar",
      "de server van het team %1 is niet bruikbaar",
      "il server della squadra %1 non è utilizzabile"}},
};
static_assert(std::size(kRows) == sizeof(LanguageTexts) / sizeof(std::string),
              "one row per text of LanguageTexts");

std::array<LanguageTexts, kLanguageCount> BuildLanguages() {
    std::array<LanguageTexts, kLanguageCount> languages;
    for (const TextRow& row : kRows) {
        for (std::size_t i = 0; i < kLanguageCount; ++i) {
            languages[i].*row.key = row.texts[i];
        }
    }
    return languages;
}

}  // namespace

std::span<const LanguageItem> LanguageItems() noexcept { return kLanguageItems; }

const LanguageTexts* FindLanguage(std::string_view storedValue) {
    static const std::array<LanguageTexts, kLanguageCount> languages = BuildLanguages();
    const auto item = std::find_if(kLanguageItems.begin(), kLanguageItems.end(), [&](const LanguageItem& it) {
        return it.storedValue == storedValue;
    });
    if (item == kLanguageItems.end()) {
        return nullptr;
    }
    return &languages[static_cast<std::size_t>(item - kLanguageItems.begin())];
}

}  // namespace telvane
