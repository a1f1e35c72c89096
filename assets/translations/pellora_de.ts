<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>EncoderSettings</name>
    <message>
        <source>16:9 wide</source>
        <translation>16:9 breit</translation>
    </message>
    <message>
        <source>9:16 portrait</source>
        <translation>9:16 hoch</translation>
    </message>
    <message>
        <source>1:1 square</source>
        <translation>1:1 quadratisch</translation>
    </message>
    <message>
        <source>4:5 portrait</source>
        <translation>4:5 hoch</translation>
    </message>
    <message>
        <source>4:3</source>
        <translation>4:3</translation>
    </message>
</context>
<context>
    <name>Mp3</name>
    <message>
        <source>The music cannot be played in the preview: %1</source>
        <translation>Die Musik kann in der Vorschau nicht abgespielt werden: %1</translation>
    </message>
    <message>
        <source>No sound output could be opened: the preview plays without music.</source>
        <translation>Es konnte keine Tonausgabe geöffnet werden: Die Vorschau läuft ohne Musik.</translation>
    </message>
</context>
<context>
    <name>Pellora::Desktop::CAboutDlg</name>
    <message>
        <source>About Pellora</source>
        <translation>Über Pellora</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Pellora turns your photos and music into an animated slideshow video.
For help, see the README that comes with the program, or ask the
people who gave it to you; please tell them what you did and what
the program showed.</source>
        <translation>Pellora macht aus Ihren Fotos und Ihrer Musik ein animiertes Diashow-Video.
Hilfe finden Sie in der README, die dem Programm beiliegt, oder bei
den Leuten, von denen Sie es haben; sagen Sie ihnen bitte, was Sie
getan haben und was das Programm gezeigt hat.</translation>
    </message>
    <message>
        <source>This program is free software under the GNU General Public License,
version 3 or (at your option) any later version. It comes with
ABSOLUTELY NO WARRANTY; see the licence for details:
https://www.gnu.org/licenses/</source>
        <translation>Dieses Programm ist freie Software unter der GNU General Public License,
Version 3 oder (nach Ihrer Wahl) jeder späteren Version. Es kommt
OHNE JEDE GEWÄHRLEISTUNG; Einzelheiten stehen in der Lizenz:
https://www.gnu.org/licenses/</translation>
    </message>
</context>
<context>
    <name>Pellora::Desktop::CPelloraApp</name>
    <message>
        <source>Another instance of Pellora is already running!</source>
        <translation>Pellora läuft bereits in einem anderen Fenster!</translation>
    </message>
</context>
<context>
    <name>Pellora::Desktop::CPelloraDlg</name>
    <message>
        <source>No photo is selected.
Please select a photo first.</source>
        <translation>Kein Foto ausgewählt.
Bitte wählen Sie zuerst ein Foto aus.</translation>
    </message>
    <message>
        <source>Add Photo</source>
        <translation>Foto hinzufügen</translation>
    </message>
    <message>
        <source>Delete Photo</source>
        <translation>Foto löschen</translation>
    </message>
    <message>
        <source>Delete All Photos</source>
        <translation>Alle Fotos löschen</translation>
    </message>
    <message>
        <source>Add End Credits</source>
        <translation>Abspann hinzufügen</translation>
    </message>
    <message>
        <source>Add Expanding Circles</source>
        <translation>Kreise hinzufügen</translation>
    </message>
    <message>
        <source>Delete Cache</source>
        <translation>Cache leeren</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Save as Video</source>
        <translation>Als Video speichern</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Song Duration</source>
        <translation>Länge des Lieds</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Plain Effect</source>
        <translation>Schlichter Effekt</translation>
    </message>
    <message>
        <source>Background Image:</source>
        <translation>Hintergrundbild:</translation>
    </message>
    <message>
        <source>Background Size(%):</source>
        <translation>Hintergrundgröße (%):</translation>
    </message>
    <message>
        <source>Background Moving:</source>
        <translation>Hintergrund bewegt:</translation>
    </message>
    <message>
        <source>Show Sinewave:</source>
        <translation>Sinuswelle zeigen:</translation>
    </message>
    <message>
        <source>Duration(seconds):</source>
        <translation>Dauer (Sekunden):</translation>
    </message>
    <message>
        <source>Music File:</source>
        <translation>Musikdatei:</translation>
    </message>
    <message>
        <source>Show Photo Frame:</source>
        <translation>Fotorahmen zeigen:</translation>
    </message>
    <message>
        <source>Texture Size:</source>
        <translation>Texturgröße:</translation>
    </message>
    <message>
        <source>Title Text:
(Alphanumeric)</source>
        <translation>Titeltext:
(Buchstaben, Ziffern)</translation>
    </message>
    <message>
        <source>The project file %1 cannot be read.</source>
        <translation>Die Projektdatei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The project file could not be read; it was kept as %1.</source>
        <translation>Die Projektdatei konnte nicht gelesen werden; sie wurde als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>Add a photo</source>
        <translation>Foto hinzufügen</translation>
    </message>
    <message>
        <source>JPG Files (*.jpg *.jpeg *.JPG *.JPEG);;PNG Files (*.png *.PNG)</source>
        <translation>JPG-Dateien (*.jpg *.jpeg *.JPG *.JPEG);;PNG-Dateien (*.png *.PNG)</translation>
    </message>
    <message>
        <source>Skipped %1: it cannot be read as a picture.</source>
        <translation>%1 übersprungen: Die Datei lässt sich nicht als Bild lesen.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>JPEG files (*.jpg *.jpeg);;PNG files (*.png);;All files (*)</source>
        <translation>JPEG-Dateien (*.jpg *.jpeg);;PNG-Dateien (*.png);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3);;AAC files (*.aac *.m4a)</source>
        <translation>MP3-Dateien (*.mp3);;AAC-Dateien (*.aac *.m4a)</translation>
    </message>
    <message>
        <source>no MP3 file is set!</source>
        <translation>keine MP3-Datei ist gewählt!</translation>
    </message>
    <message>
        <source>MP3 file cannot be read!</source>
        <translation>die MP3-Datei kann nicht gelesen werden!</translation>
    </message>
    <message>
        <source>Duration is set to Song duration
but %1
Duration is set to 30 seconds!</source>
        <translation>Die Dauer soll der Länge des Lieds folgen,
aber %1
Die Dauer ist jetzt 30 Sekunden!</translation>
    </message>
    <message>
        <source>Duration error!</source>
        <translation>Fehler bei der Dauer!</translation>
    </message>
    <message>
        <source>Cache cleared!
Please close Pellora!</source>
        <translation>Cache geleert!
Bitte schließen Sie Pellora!</translation>
    </message>
    <message>
        <source>Information!</source>
        <translation>Information!</translation>
    </message>
    <message>
        <source>Cannot clear cache!</source>
        <translation>Der Cache kann nicht geleert werden!</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
    <message>
        <source>Not enough photos</source>
        <translation>Nicht genug Fotos</translation>
    </message>
    <message>
        <source>The project could not be saved, so the video cannot be made.</source>
        <translation>Das Projekt konnte nicht gespeichert werden, daher kann das Video nicht entstehen.</translation>
    </message>
    <message>
        <source>Cancelled: %1 holds the first %2 of %3 frames.</source>
        <translation>Abgebrochen: %1 enthält die ersten %2 von %3 Bildern.</translation>
    </message>
    <message>
        <source>The show ended before its last frame.</source>
        <translation>Die Show endete vor ihrem letzten Bild.</translation>
    </message>
    <message>
        <source>The video could not be saved:
%1</source>
        <translation>Das Video konnte nicht gespeichert werden:
%1</translation>
    </message>
    <message>
        <source>Analyzing...</source>
        <translation>Wird analysiert …</translation>
    </message>
    <message>
        <source>The project could not be saved, so the show cannot start.</source>
        <translation>Das Projekt konnte nicht gespeichert werden, daher kann die Show nicht beginnen.</translation>
    </message>
    <message>
        <source>The preview cannot start: %1</source>
        <translation>Die Vorschau kann nicht beginnen: %1</translation>
    </message>
    <message>
        <source>The preview stopped: %1</source>
        <translation>Die Vorschau wurde angehalten: %1</translation>
    </message>
    <message>
        <source>%1 is already in the show.</source>
        <translation>%1 ist schon in der Show.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New Show</source>
        <translation>&amp;Neue Show</translation>
    </message>
    <message>
        <source>&amp;Open Show...</source>
        <translation>Show ö&amp;ffnen …</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Save Show</source>
        <translation>Show &amp;speichern</translation>
    </message>
    <message>
        <source>Save Show &amp;As...</source>
        <translation>Show speichern &amp;unter …</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>The show %1 cannot be opened: %2.</source>
        <translation>Die Show %1 kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>Open Show</source>
        <translation>Show öffnen</translation>
    </message>
    <message>
        <source>1 file of this show cannot be found; it stays in the show and is left out of the preview and the video until it is back.</source>
        <translation>1 Datei dieser Show ist nicht zu finden; sie bleibt in der Show und fehlt in Vorschau und Video, bis sie wieder da ist.</translation>
    </message>
    <message>
        <source>%1 files of this show cannot be found; they stay in the show and are left out of the preview and the video until they are back.</source>
        <translation>%1 Dateien dieser Show sind nicht zu finden; sie bleiben in der Show und fehlen in Vorschau und Video, bis sie wieder da sind.</translation>
    </message>
    <message>
        <source>the show without a name</source>
        <translation>die Show ohne Namen</translation>
    </message>
    <message>
        <source>Save the changes to %1 before going on?</source>
        <translation>Die Änderungen an %1 speichern, bevor es weitergeht?</translation>
    </message>
    <message>
        <source>The show could not be saved as %1.</source>
        <translation>Die Show konnte nicht als %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>Save Show</source>
        <translation>Show speichern</translation>
    </message>
    <message>
        <source>Pellora shows (*.pellora);;Project files (*.txt);;All files (*)</source>
        <translation>Pellora-Shows (*.pellora);;Projektdateien (*.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save Show As</source>
        <translation>Show speichern unter</translation>
    </message>
    <message>
        <source>My Show.pellora</source>
        <translation>Meine Show.pellora</translation>
    </message>
    <message>
        <source>Pellora shows (*.pellora)</source>
        <translation>Pellora-Shows (*.pellora)</translation>
    </message>
    <message>
        <source>%1 was not opened while a dialog is open; open it again once the dialog is closed.</source>
        <translation>%1 wurde nicht geöffnet, weil ein Dialog offen ist; öffnen Sie die Show noch einmal, wenn der Dialog geschlossen ist.</translation>
    </message>
    <message>
        <source>Pellora did not close properly, and changes to %1 were not saved.
Restore them?</source>
        <translation>Pellora wurde nicht richtig beendet, und Änderungen an %1 wurden nicht gespeichert.
Wiederherstellen?</translation>
    </message>
    <message>
        <source>Restore Unsaved Changes</source>
        <translation>Ungespeicherte Änderungen wiederherstellen</translation>
    </message>
    <message>
        <source>The slanted 3D title draws A-Z, 0-9, the capital letters of the Latin alphabets (such as Ä É Ñ Ø Æ Œ Ł Š Ř Ș) and the marks . , ! ? &apos; &quot; - &amp; : ; ( ) / +. Small letters are drawn as capitals. A title with any other character is shown as a plain title.</source>
        <translation>Der schräge 3D-Titel zeichnet A-Z, 0-9, die Großbuchstaben der lateinischen Alphabete (etwa Ä É Ñ Ø Æ Œ Ł Š Ř Ș) und die Zeichen . , ! ? &apos; &quot; - &amp; : ; ( ) / +. Kleinbuchstaben werden als Großbuchstaben gezeichnet. Ein Titel mit einem anderen Zeichen wird als schlichter Titel gezeigt.</translation>
    </message>
    <message>
        <source>Repeat music</source>
        <translation>Musik wiederholen</translation>
    </message>
    <message>
        <source>Change photos on the beat</source>
        <translation>Fotos im Takt wechseln</translation>
    </message>
    <message>
        <source>Music files (*.mp3 *.aac *.m4a *.ogg *.oga *.opus *.flac *.wav)</source>
        <translation>Musikdateien (*.mp3 *.aac *.m4a *.ogg *.oga *.opus *.flac *.wav)</translation>
    </message>
    <message numerus="yes">
        <source>+ %n more</source>
        <translation>
            <numerusform>+ %n weiteres</numerusform>
            <numerusform>+ %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>The music cannot be played: %1</source>
        <translation>Die Musik kann nicht abgespielt werden: %1</translation>
    </message>
</context>
<context>
    <name>Pellora::Views::CircleDlg</name>
    <message>
        <source>Select Circle</source>
        <translation>Kreis wählen</translation>
    </message>
    <message>
        <source>Select 1 or 2 spots for expanding circle effect</source>
        <translation>1 oder 2 Punkte für den Kreiseffekt wählen</translation>
    </message>
    <message>
        <source>Remove All Circles</source>
        <translation>Alle Kreise entfernen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Pellora::Views::EncodeProgressDlg</name>
    <message>
        <source>Saving As Video</source>
        <translation>Als Video speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Encoding...</source>
        <translation>Wird kodiert …</translation>
    </message>
</context>
<context>
    <name>Pellora::Views::EncoderDialog</name>
    <message>
        <source>Video Encoding</source>
        <translation>Video kodieren</translation>
    </message>
    <message>
        <source>H/W Accelerated:   </source>
        <translation>Hardware-beschleunigt:   </translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Equal Speed/Quality</source>
        <translation>Ausgewogen</translation>
    </message>
    <message>
        <source>Fastest Speed</source>
        <translation>Am schnellsten</translation>
    </message>
    <message>
        <source>Faster Speed</source>
        <translation>Schneller</translation>
    </message>
    <message>
        <source>Fast Speed</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>Best Quality</source>
        <translation>Beste Qualität</translation>
    </message>
    <message>
        <source>Better Quality</source>
        <translation>Bessere Qualität</translation>
    </message>
    <message>
        <source>Good Quality</source>
        <translation>Gute Qualität</translation>
    </message>
    <message>
        <source>Variable Bitrate</source>
        <translation>Variable Bitrate</translation>
    </message>
    <message>
        <source>Constant Bitrate</source>
        <translation>Konstante Bitrate</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>Video File:</source>
        <translation>Videodatei:</translation>
    </message>
    <message>
        <source>Codec:</source>
        <translation>Codec:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>FPS:</source>
        <translation>Bilder/s:</translation>
    </message>
    <message>
        <source>Bytes per second:</source>
        <translation>Bytes pro Sekunde:</translation>
    </message>
    <message>
        <source>Number of Threads:</source>
        <translation>Anzahl der Threads:</translation>
    </message>
    <message>
        <source>Speed VS Quality:</source>
        <translation>Tempo oder Qualität:</translation>
    </message>
    <message>
        <source>Rate Mode:</source>
        <translation>Ratenmodus:</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Qualität:</translation>
    </message>
    <message>
        <source>Note: No music would be played during encoding.</source>
        <translation>Hinweis: Während der Kodierung wird keine Musik gespielt.</translation>
    </message>
    <message>
        <source>Encode</source>
        <translation>Kodieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Name of the video file</source>
        <translation>Name der Videodatei</translation>
    </message>
    <message>
        <source>H264 Video Files (*.mp4)</source>
        <translation>H264-Videodateien (*.mp4)</translation>
    </message>
    <message>
        <source>MySavedVideo</source>
        <translation>MeinVideo</translation>
    </message>
    <message>
        <source>The video cannot be saved there:
%1
Choose another file!</source>
        <translation>Das Video kann dort nicht gespeichert werden:
%1
Wählen Sie eine andere Datei!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Your system do not have software HEVC encoder</source>
        <translation>Ihr System hat keinen HEVC-Encoder in Software</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>This video file path is not specified!</source>
        <translation>Es ist keine Videodatei angegeben!</translation>
    </message>
    <message>
        <source>This file is opened in another application!
It cannot be saved!
Choose another file!</source>
        <translation>Diese Datei ist in einem anderen Programm geöffnet!
Sie kann nicht gespeichert werden!
Wählen Sie eine andere Datei!</translation>
    </message>
    <message>
        <source>Access denied!
It cannot be saved!
Choose another file!</source>
        <translation>Zugriff verweigert!
Sie kann nicht gespeichert werden!
Wählen Sie eine andere Datei!</translation>
    </message>
</context>
<context>
    <name>Pellora::Views::EndCreditDlg</name>
    <message>
        <source>STARRING
Alex Morgan
Sam Rivera</source>
        <translation>MIT
Alex Morgan
Sam Rivera</translation>
    </message>
    <message>
        <source>Add End Credit Text for Photo</source>
        <translation>Abspanntext für das Foto</translation>
    </message>
    <message>
        <source>Select Your Font</source>
        <translation>Schrift wählen</translation>
    </message>
    <message>
        <source>Add Text Here</source>
        <translation>Ihr Text</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Text Preview</source>
        <translation>Textvorschau</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Pellora::Views::PhotoScrollView</name>
    <message>
        <source>No photo is selected.
Please select a photo first.</source>
        <translation>Kein Foto ausgewählt.
Bitte wählen Sie zuerst ein Foto aus.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Delete Image</source>
        <translation>Bild löschen</translation>
    </message>
    <message>
        <source>Delete All Images</source>
        <translation>Alle Bilder löschen</translation>
    </message>
    <message>
        <source>Add Expand Circle Effect</source>
        <translation>Kreiseffekt hinzufügen</translation>
    </message>
    <message>
        <source>Add End Credit Text</source>
        <translation>Abspanntext hinzufügen</translation>
    </message>
    <message>
        <source>Missing</source>
        <translation>Fehlt</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Missing: %1</source>
        <translation>Fehlt: %1</translation>
    </message>
    <message>
        <source>Delete the %1 selected photos from the show?</source>
        <translation>Die %1 ausgewählten Fotos aus der Show löschen?</translation>
    </message>
    <message>
        <source>Delete Photos</source>
        <translation>Fotos löschen</translation>
    </message>
</context>
<context>
    <name>Pellora::Views::VideoReadyDlg</name>
    <message>
        <source>Video is ready</source>
        <translation>Video ist fertig</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Ansehen</translation>
    </message>
    <message>
        <source>Locate</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Video is ready!
Watch or Open File Explorer</source>
        <translation>Das Video ist fertig!
Ansehen oder im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>%1, %2 long</source>
        <translation>%1, %2 lang</translation>
    </message>
</context>
<context>
    <name>RenderingGame</name>
    <message>
        <source>the slanted 3D title has no letters for &quot;%1&quot; in the title; it is shown as a plain title</source>
        <translation>der schräge 3D-Titel hat keine Buchstaben für „%1“ im Titel; er wird als schlichter Titel gezeigt</translation>
    </message>
</context>
<context>
    <name>VideoReadyDlg</name>
    <message>
        <source>Video is ready</source>
        <translation>Video ist fertig</translation>
    </message>
    <message>
        <source>No program on this desktop plays the video.
It is saved as %1</source>
        <translation>Kein Programm auf diesem Desktop spielt das Video ab.
Es ist gespeichert als %1</translation>
    </message>
    <message>
        <source>No file manager on this desktop opens the folder %1.</source>
        <translation>Kein Dateimanager auf diesem Desktop öffnet den Ordner %1.</translation>
    </message>
</context>
<context>
    <name>pellora-render</name>
    <message>
        <source>Project file to render (default: project.txt in the data folder).</source>
        <translation>Zu rendernde Projektdatei (Standard: project.txt im Datenordner).</translation>
    </message>
    <message>
        <source>Print the assembled show as JSON.</source>
        <translation>Die zusammengestellte Show als JSON ausgeben.</translation>
    </message>
    <message>
        <source>Render the exported frame nearest to this show time as PNG (needs --out).</source>
        <translation>Das exportierte Bild, das dieser Showzeit am nächsten liegt, als PNG rendern (braucht --out).</translation>
    </message>
    <message>
        <source>Output file: FILE.mp4 or FILE.m4v for a video, FILE.png with --frame.</source>
        <translation>Ausgabedatei: DATEI.mp4 oder DATEI.m4v für ein Video, DATEI.png mit --frame.</translation>
    </message>
    <message>
        <source>Replace the output file if it exists.</source>
        <translation>Die Ausgabedatei ersetzen, wenn es sie schon gibt.</translation>
    </message>
    <message>
        <source>Frame size in pixels, instead of the project&apos;s (the file is not changed); even sides for a video.</source>
        <translation>Bildgröße in Pixeln statt der des Projekts (die Datei bleibt unverändert); gerade Seitenlängen für ein Video.</translation>
    </message>
    <message>
        <source>Seed of the show&apos;s random choices (default: random).</source>
        <translation>Startwert der Zufallsentscheidungen der Show (Standard: zufällig).</translation>
    </message>
    <message>
        <source>Export a demo show of generated photos and music (1280x720, 30 fps, 20 s).</source>
        <translation>Eine Demo-Show aus erzeugten Fotos und Musik exportieren (1280x720, 30 Bilder/s, 20 s).</translation>
    </message>
    <message>
        <source>Video frames per second, instead of the project&apos;s.</source>
        <translation>Videobilder pro Sekunde statt der des Projekts.</translation>
    </message>
    <message>
        <source>Export only the show&apos;s first N seconds, as they look in the whole show (a quick check).</source>
        <translation>Nur die ersten N Sekunden der Show exportieren, so wie sie in der ganzen Show aussehen (zur schnellen Prüfung).</translation>
    </message>
    <message>
        <source>Video codec (default h264).</source>
        <translation>Video-Codec (Standard h264).</translation>
    </message>
    <message>
        <source>Average bit rate in bits per second for --rate-mode vbr or cbr, or with --hardware off (default 4000000).</source>
        <translation>Mittlere Bitrate in Bit pro Sekunde für --rate-mode vbr oder cbr oder mit --hardware off (Standard 4000000).</translation>
    </message>
    <message>
        <source>Rate control: constant quality (default), variable or constant bit rate.</source>
        <translation>Ratensteuerung: konstante Qualität (Standard), variable oder konstante Bitrate.</translation>
    </message>
    <message>
        <source>Quality vs speed: 0 fastest .. 100 best quality (default 50).</source>
        <translation>Qualität oder Tempo: 0 am schnellsten .. 100 beste Qualität (Standard 50).</translation>
    </message>
    <message>
        <source>Encoder threads, 0 for the encoder&apos;s choice (default 0).</source>
        <translation>Threads des Encoders, 0 für die Wahl des Encoders (Standard 0).</translation>
    </message>
    <message>
        <source>on (default): a hardware encoder when one works, with the tuning above; off: the software encoder with its own defaults and the bit rate.</source>
        <translation>on (Standard): ein Hardware-Encoder, wenn einer funktioniert, mit den Einstellungen oben; off: der Software-Encoder mit seinen eigenen Vorgaben und der Bitrate.</translation>
    </message>
    <message>
        <source>Print no progress or summary lines; errors and warnings still.</source>
        <translation>Keine Fortschritts- oder Zusammenfassungszeilen ausgeben; Fehler und Warnungen weiterhin.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Diese Hilfe anzeigen.</translation>
    </message>
    <message>
        <source>Show the version, the OpenGL renderer and the video encoders.</source>
        <translation>Die Version, den OpenGL-Renderer und die Video-Encoder anzeigen.</translation>
    </message>
    <message>
        <source>Renders a Pellora project without a window.

Commands:
</source>
        <translation>Rendert ein Pellora-Projekt ohne Fenster.

Befehle:
</translation>
    </message>
    <message>
        <source>
Exit status:
  0    done
  1    failure (a message says why)
  2    wrong command line
  130  stopped by SIGINT (Ctrl-C), 143 by SIGTERM, 129 by SIGHUP: the video holds the frames so far;
       a second signal stops at once and leaves no video
</source>
        <translation>
Rückgabewert:
  0    fertig
  1    Fehler (eine Meldung sagt, warum)
  2    falsche Befehlszeile
  130  angehalten durch SIGINT (Strg-C), 143 durch SIGTERM, 129 durch SIGHUP: das Video enthält die Bilder bis dahin;
       ein zweites Signal hält sofort an und hinterlässt kein Video
</translation>
    </message>
    <message>
        <source>Picture quality 0..100 for --rate-mode quality (default 90).</source>
        <translation>Bildqualität 0..100 für --rate-mode quality (Standard 90).</translation>
    </message>
</context>
</TS>
