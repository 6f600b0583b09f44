<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DocumentLock</name>
    <message>
        <source>process %1 on %2</source>
        <translation>Prozess %1 auf %2</translation>
    </message>
</context>
<context>
    <name>FileKind</name>
    <message>
        <source>use File &gt; Background Picture to trace it</source>
        <translation>mit Datei &gt; Hintergrundbild nachzeichnen</translation>
    </message>
    <message>
        <source>save it as a PNG picture, then use File &gt; Background Picture to trace it</source>
        <translation>als PNG-Bild speichern und dann mit Datei &gt; Hintergrundbild nachzeichnen</translation>
    </message>
    <message>
        <source>rename it to end in .%1 and open it again</source>
        <translation>so umbenennen, dass der Name auf .%1 endet, und erneut öffnen</translation>
    </message>
</context>
<context>
    <name>FormatLosses</name>
    <message>
        <source>the map&apos;s look: hex, outline and background colours, and the hex numbers</source>
        <translation>das Aussehen der Karte: Feld-, Umriss- und Hintergrundfarben und die Feldnummern</translation>
    </message>
    <message numerus="yes">
        <source>the terrain palette (%n terrains, with their names and movement costs)</source>
        <translation>
            <numerusform>die Geländepalette (%n Geländeart, mit Namen und Bewegungskosten)</numerusform>
            <numerusform>die Geländepalette (%n Geländearten, mit ihren Namen und Bewegungskosten)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>which terrain %n hexes are: they keep only its colour</source>
        <translation>
            <numerusform>welches Gelände %n Feld hat: es behält nur dessen Farbe</numerusform>
            <numerusform>welches Gelände %n Felder haben: sie behalten nur dessen Farbe</numerusform>
        </translation>
    </message>
    <message>
        <source>the hex size and where the grid lies (HexJSON has none: the map opens with hexes of %1 x %2)</source>
        <translation>die Feldgröße und die Lage des Rasters (HexJSON kennt beides nicht: die Karte öffnet mit Feldern von %1 x %2)</translation>
    </message>
    <message>
        <source>the background picture (%1)</source>
        <translation>das Hintergrundbild (%1)</translation>
    </message>
    <message numerus="yes">
        <source>the names typed on %n hexes</source>
        <translation>
            <numerusform>die Namen auf %n Feld</numerusform>
            <numerusform>die Namen auf %n Feldern</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the values of %n hexes</source>
        <translation>
            <numerusform>die Werte von %n Feld</numerusform>
            <numerusform>die Werte von %n Feldern</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the rivers, borders and roads of %n hexes</source>
        <translation>
            <numerusform>die Flüsse, Grenzen und Straßen von %n Feld</numerusform>
            <numerusform>die Flüsse, Grenzen und Straßen von %n Feldern</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>control characters (invisible characters a TMX file cannot hold) in %n labels or names</source>
        <translation>
            <numerusform>Steuerzeichen (unsichtbare Zeichen, die eine TMX-Datei nicht aufnehmen kann) in %n Beschriftung oder Namen</numerusform>
            <numerusform>Steuerzeichen (unsichtbare Zeichen, die eine TMX-Datei nicht aufnehmen kann) in %n Beschriftungen oder Namen</numerusform>
        </translation>
    </message>
    <message>
        <source>Tiled works in whole pixels: there the hexes are %1 x %2 pixels instead of %3 x %4 here, so over many hexes its grid drifts from yours (and from a traced picture). This editor reads the exact size back.</source>
        <translation>Tiled rechnet in ganzen Pixeln: dort sind die Felder %1 x %2 Pixel groß statt %3 x %4 wie hier, daher weicht sein Raster über viele Felder von Ihrem ab (und von einem nachgezeichneten Bild). Dieser Editor liest die genaue Größe wieder ein.</translation>
    </message>
    <message>
        <source>Tiled shows the background picture at its own size, not scaled to the grid as here.</source>
        <translation>Tiled zeigt das Hintergrundbild in seiner eigenen Größe, nicht wie hier auf das Raster skaliert.</translation>
    </message>
    <message>
        <source>Tiled shows the hexes&apos; colours only: no outlines, hex numbers, names, rivers, borders or roads.</source>
        <translation>Tiled zeigt nur die Farben der Felder: keine Umrisse, Feldnummern, Namen, Flüsse, Grenzen oder Straßen.</translation>
    </message>
    <message>
        <source>HexJSON</source>
        <translation>HexJSON</translation>
    </message>
    <message>
        <source>TMX</source>
        <translation>TMX</translation>
    </message>
</context>
<context>
    <name>HexJsonRows</name>
    <message>
        <source>HexJSON, rows running down as earlier versions wrote (*.hexjson)</source>
        <translation>HexJSON, Zeilen nach unten laufend wie in früheren Versionen (*.hexjson)</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::Autosave</name>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>no file can be made in %1</source>
        <translation>in %1 kann keine Datei angelegt werden</translation>
    </message>
    <message>
        <source>%1 cannot be written</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::BrushTool</name>
    <message>
        <source>&amp;Paint Colour</source>
        <translation>&amp;Farbe malen</translation>
    </message>
    <message>
        <source>Paint &amp;Terrain</source>
        <translation>&amp;Gelände malen</translation>
    </message>
    <message>
        <source>&amp;Erase</source>
        <translation>&amp;Radieren</translation>
    </message>
    <message>
        <source>Paint hexes with the fill colour (B)</source>
        <translation>Felder mit der Füllfarbe malen (B)</translation>
    </message>
    <message>
        <source>Paint hexes with the terrain chosen in the palette (T)</source>
        <translation>Felder mit dem in der Palette gewählten Gelände malen (T)</translation>
    </message>
    <message>
        <source>Clear everything a hex holds (E)</source>
        <translation>Alles aus einem Feld entfernen (E)</translation>
    </message>
    <message>
        <source>Choose a terrain in the Terrains palette first</source>
        <translation>Wählen Sie zuerst ein Gelände in der Palette „Geländearten“</translation>
    </message>
    <message>
        <source>Space: paint the hex with the fill colour</source>
        <translation>Leertaste: das Feld mit der Füllfarbe malen</translation>
    </message>
    <message>
        <source>Space: paint the hex as %1</source>
        <translation>Leertaste: das Feld als %1 malen</translation>
    </message>
    <message>
        <source>Space: clear the hex</source>
        <translation>Leertaste: das Feld leeren</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::CalibrationDock</name>
    <message>
        <source>Picture and Calibration</source>
        <translation>Bild und Kalibrierung</translation>
    </message>
    <message>
        <source>Fit &amp;Grid</source>
        <translation>Raster &amp;anpassen</translation>
    </message>
    <message>
        <source>Show &amp;picture</source>
        <translation>&amp;Bild zeigen</translation>
    </message>
    <message>
        <source>With the Calibrate tool (K), click the centres of three or more hexes spread over the picture (two do when it is neither turned nor stretched), check the column and row of each, then fit the grid.</source>
        <translation>Klicken Sie mit dem Werkzeug Kalibrieren (K) die Mittelpunkte von drei oder mehr über das Bild verteilten Feldern an (zwei genügen, wenn es weder gedreht noch verzerrt ist), prüfen Sie Spalte und Zeile jedes Punkts und passen Sie dann das Raster an.</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Spalte</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Abweichung</translation>
    </message>
    <message>
        <source>How far the fitted grid puts the hex&apos;s centre from the click, in pixels at 100% zoom</source>
        <translation>Wie weit das angepasste Raster die Feldmitte vom Klick entfernt legt, in Pixeln bei 100 % Zoom</translation>
    </message>
    <message>
        <source>&amp;Load Picture...</source>
        <translation>Bild &amp;laden …</translation>
    </message>
    <message>
        <source>Opacity of the picture: less lets the grid stand out</source>
        <translation>Deckkraft des Bilds: weniger lässt das Raster hervortreten</translation>
    </message>
    <message>
        <source>&amp;Opacity:</source>
        <translation>&amp;Deckkraft:</translation>
    </message>
    <message>
        <source>&amp;Clear Points</source>
        <translation>Punkte &amp;entfernen</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>These points do not fix a grid: click the centres of hexes in different columns and rows.</source>
        <translation>Diese Punkte legen kein Raster fest: klicken Sie die Mittelpunkte von Feldern in verschiedenen Spalten und Zeilen an.</translation>
    </message>
    <message>
        <source>%1 (%2, %3)</source>
        <translation>%1 (%2, %3)</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>Picture turned by %1°; hexes %2 x %3 px. Largest error %4 px (%5% of a hex).</source>
        <translation>Bild um %1° gedreht; Felder %2 x %3 px. Größte Abweichung %4 px (%5 % eines Felds).</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::CalibrationTool</name>
    <message>
        <source>&amp;Calibrate</source>
        <translation>&amp;Kalibrieren</translation>
    </message>
    <message>
        <source>Click the centres of three or more hexes spread over the background picture to fit the grid to it (K)</source>
        <translation>Die Mittelpunkte von drei oder mehr über das Hintergrundbild verteilten Feldern anklicken, um das Raster daran anzupassen (K)</translation>
    </message>
    <message>
        <source>Calibrate grid</source>
        <translation>Raster kalibrieren</translation>
    </message>
    <message>
        <source>%1: hex %2,%3</source>
        <translation>%1: Feld %2,%3</translation>
    </message>
    <message>
        <source>Space: mark a point at the centre of the hex; Alt+arrows move the last point</source>
        <translation>Leertaste: einen Punkt in der Mitte des Felds setzen; Alt+Pfeiltasten verschieben den letzten Punkt</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::DocumentFiles</name>
    <message>
        <source>HexMap documents (keep everything)</source>
        <translation>HexMap-Dokumente (behalten alles)</translation>
    </message>
    <message>
        <source>Tiled maps</source>
        <translation>Tiled-Karten</translation>
    </message>
    <message>
        <source>HexJSON</source>
        <translation>HexJSON</translation>
    </message>
    <message>
        <source>All maps (%1)</source>
        <translation>Alle Karten (%1)</translation>
    </message>
    <message>
        <source>Unsaved work cannot be kept aside in case of a crash: %1.</source>
        <translation>Ungespeicherte Arbeit kann nicht für den Fall eines Absturzes zurückgelegt werden: %1.</translation>
    </message>
    <message>
        <source>Autosave Fails</source>
        <translation>Automatisches Speichern schlägt fehl</translation>
    </message>
    <message>
        <source>The editor keeps trying. Save your work to keep it safe.</source>
        <translation>Der Editor versucht es weiter. Speichern Sie Ihre Arbeit, um sie zu sichern.</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Unsaved Changes</source>
        <translation>Ungespeicherte Änderungen</translation>
    </message>
    <message>
        <source>%1 was saved in a format that does not keep all of the map.
Do you want to save it as a .hexmap document, which keeps it all?</source>
        <translation>%1 wurde in einem Format gespeichert, das nicht die ganze Karte aufnimmt.
Möchten Sie sie als .hexmap-Dokument speichern, das alles behält?</translation>
    </message>
    <message>
        <source>%1 has changes that are not saved.
Do you want to save them?</source>
        <translation>%1 hat ungespeicherte Änderungen.
Möchten Sie sie speichern?</translation>
    </message>
    <message>
        <source>Open Map</source>
        <translation>Karte öffnen</translation>
    </message>
    <message>
        <source>Cannot Open Map</source>
        <translation>Karte kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>%1 could not be opened.

%2

The map you were working on is unchanged.</source>
        <translation>%1 konnte nicht geöffnet werden.

%2

Die Karte, an der Sie gearbeitet haben, ist unverändert.</translation>
    </message>
    <message>
        <source>%1 is open, but no lock could be made beside it (is the folder read-only?): another editor opening it will not be warned.</source>
        <translation>%1 ist geöffnet, aber daneben konnte keine Sperrdatei angelegt werden (ist der Ordner schreibgeschützt?): ein anderer Editor, der die Datei öffnet, wird nicht gewarnt.</translation>
    </message>
    <message>
        <source>Opened with Losses</source>
        <translation>Mit Verlusten geöffnet</translation>
    </message>
    <message>
        <source>%1 was opened, but some of it could not be kept:

%2</source>
        <translation>%1 wurde geöffnet, aber einiges davon konnte nicht übernommen werden:

%2</translation>
    </message>
    <message>
        <source>Not a Map</source>
        <translation>Keine Karte</translation>
    </message>
    <message>
        <source>%1 is %2, not a map: %3.

The map you were working on is unchanged.</source>
        <translation>%1 ist %2, keine Karte: %3.

Die Karte, an der Sie gearbeitet haben, ist unverändert.</translation>
    </message>
    <message>
        <source>Use as Background &amp;Picture</source>
        <translation>Als &amp;Hintergrundbild verwenden</translation>
    </message>
    <message>
        <source>Open in Another Editor</source>
        <translation>In einem anderen Editor geöffnet</translation>
    </message>
    <message>
        <source>%1 is open in another editor (%2).

If both change it, the one saved last overwrites the other&apos;s work.</source>
        <translation>%1 ist in einem anderen Editor geöffnet (%2).

Ändern beide die Karte, überschreibt der zuletzt gespeicherte die Arbeit des anderen.</translation>
    </message>
    <message>
        <source>%1 is open in another editor (%2).

Saving here overwrites what that editor saves, and it overwrites this.</source>
        <translation>%1 ist in einem anderen Editor geöffnet (%2).

Speichern hier überschreibt, was jener Editor speichert, und umgekehrt.</translation>
    </message>
    <message>
        <source>Open &amp;Read-Only</source>
        <translation>&amp;Schreibgeschützt öffnen</translation>
    </message>
    <message>
        <source>Open &amp;Anyway</source>
        <translation>&amp;Trotzdem öffnen</translation>
    </message>
    <message>
        <source>Save &amp;Anyway</source>
        <translation>&amp;Trotzdem speichern</translation>
    </message>
    <message>
        <source>Save Map As</source>
        <translation>Karte speichern unter</translation>
    </message>
    <message>
        <source>Cannot Save Map</source>
        <translation>Karte kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>The map could not be saved to %1.

%2

Nothing was lost: the map is still open here, and any earlier file of that name is as it was.</source>
        <translation>Die Karte konnte nicht als %1 gespeichert werden.

%2

Nichts ging verloren: die Karte ist hier weiter geöffnet, und eine frühere Datei dieses Namens ist unverändert.</translation>
    </message>
    <message>
        <source>Saved as %1, which does not keep all of the map: it counts as unsaved until saved as .hexmap.</source>
        <translation>Als %1 gespeichert, das nicht die ganze Karte aufnimmt: sie gilt als ungespeichert, bis sie als .hexmap gespeichert ist.</translation>
    </message>
    <message>
        <source>%1 does not keep all of this map. Saved as %2, it loses:

%3
Reopened, the map shows only what is left; a .hexmap document keeps it all.</source>
        <translation>%1 nimmt nicht die ganze Karte auf. Als %2 gespeichert, verliert sie:

%3
Wieder geöffnet zeigt die Karte nur, was übrig ist; ein .hexmap-Dokument behält alles.</translation>
    </message>
    <message>
        <source>%1 keeps all of this map for this editor.</source>
        <translation>%1 behält die ganze Karte für diesen Editor.</translation>
    </message>
    <message>
        <source>Opened in other programs:

%1</source>
        <translation>In anderen Programmen geöffnet:

%1</translation>
    </message>
    <message>
        <source>Save as %1</source>
        <translation>Als %1 speichern</translation>
    </message>
    <message>
        <source>Save as .hexmap &amp;Instead</source>
        <translation>&amp;Stattdessen als .hexmap speichern</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save as %1 &amp;Anyway</source>
        <translation>&amp;Trotzdem als %1 speichern</translation>
    </message>
    <message>
        <source>File Changed on Disk</source>
        <translation>Datei auf dem Datenträger geändert</translation>
    </message>
    <message>
        <source>%1 was removed or renamed since you opened it.</source>
        <translation>%1 wurde seit dem Öffnen entfernt oder umbenannt.</translation>
    </message>
    <message>
        <source>%1 was changed on disk since you opened or last saved it, by another editor or program.

Saving now replaces those changes with the map shown here.</source>
        <translation>%1 wurde seit dem Öffnen oder letzten Speichern von einem anderen Editor oder Programm auf dem Datenträger geändert.

Speichern ersetzt diese Änderungen jetzt durch die hier gezeigte Karte.</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>&amp;Überschreiben</translation>
    </message>
    <message>
        <source>&amp;Reload (lose changes here)</source>
        <translation>&amp;Neu laden (Änderungen hier verwerfen)</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter …</translation>
    </message>
    <message>
        <source>Cannot Restore</source>
        <translation>Wiederherstellen nicht möglich</translation>
    </message>
    <message>
        <source>The kept work could not be read:
%1</source>
        <translation>Die aufbewahrte Arbeit konnte nicht gelesen werden:
%1</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::EditorCanvas</name>
    <message>
        <source>Arrow keys choose a hex</source>
        <translation>Pfeiltasten wählen ein Feld</translation>
    </message>
    <message>
        <source>Hex %1, %2. %3</source>
        <translation>Feld %1, %2. %3</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::EditorContext</name>
    <message>
        <source>cell</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>object</source>
        <translation>Objekt</translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Objects</source>
        <translation>Objekte</translation>
    </message>
    <message>
        <source>The layer %1 is locked: unlock it in the Layers panel</source>
        <translation>Die Ebene %1 ist gesperrt: im Ebenenfeld entsperren</translation>
    </message>
    <message>
        <source>The layer %1 is not a %2 layer: choose one in the Layers panel</source>
        <translation>Die Ebene %1 ist keine %2-Ebene: im Ebenenfeld eine wählen</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::EditorWindow</name>
    <message>
        <source>&amp;New Map...</source>
        <translation>&amp;Neue Karte …</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen …</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter …</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren …</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken …</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation>Druck&amp;vorschau …</translation>
    </message>
    <message>
        <source>Background &amp;Picture...</source>
        <translation>&amp;Hintergrundbild …</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z</source>
        <translation>Ctrl+Shift+Z</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Ctrl+Y</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Map &amp;Size...</source>
        <translation>Karten&amp;größe …</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>&amp;Vergrößern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Fit Map</source>
        <translation>&amp;Ganze Karte</translation>
    </message>
    <message>
        <source>Ctrl+0</source>
        <translation>Ctrl+0</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>&lt;opened&gt;</source>
        <translation>&lt;geöffnet&gt;</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Werkzeuge</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Fill Colour</source>
        <translation>Füllfarbe</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>%1 (read-only)</source>
        <translation>%1 (schreibgeschützt)</translation>
    </message>
    <message>
        <source>%1[*] - HexMap Editor</source>
        <translation>%1[*] – HexMap Editor</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>&amp;Tastenkürzel</translation>
    </message>
    <message>
        <source>&amp;About HexMap Editor</source>
        <translation>Ü&amp;ber HexMap Editor</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>About HexMap Editor</source>
        <translation>Über HexMap Editor</translation>
    </message>
    <message>
        <source>&lt;h3&gt;HexMap Editor %1&lt;/h3&gt;&lt;p&gt;Makes and edits hex maps: paint colours and terrains, label hexes, draw rivers, borders and roads, trace a scanned map, and print or export at a true size.&lt;/p&gt;&lt;p&gt;Built with Qt %2.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;HexMap Editor %1&lt;/h3&gt;&lt;p&gt;Erstellt und bearbeitet Sechseckkarten: Farben und Gelände malen, Felder beschriften, Flüsse, Grenzen und Straßen zeichnen, eine gescannte Karte nachzeichnen und in wahrer Größe drucken oder exportieren.&lt;/p&gt;&lt;p&gt;Erstellt mit Qt %2.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Background Picture</source>
        <translation>Hintergrundbild</translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation>Bilder (%1)</translation>
    </message>
    <message>
        <source>%1 could not be shown:
%2</source>
        <translation>%1 konnte nicht angezeigt werden:
%2</translation>
    </message>
    <message>
        <source>Next &amp;Panel</source>
        <translation>&amp;Nächster Bereich</translation>
    </message>
    <message>
        <source>Pre&amp;vious Panel</source>
        <translation>Vo&amp;rheriger Bereich</translation>
    </message>
    <message>
        <source>Map S&amp;heet...</source>
        <translation>Karten&amp;blatt …</translation>
    </message>
    <message>
        <source>HexMap Editor &amp;Manual</source>
        <translation>&amp;Handbuch zu HexMap Editor</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::ExportDialog</name>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Export Map</source>
        <translation>Karte exportieren</translation>
    </message>
    <message>
        <source>PDF (vector, pages)</source>
        <translation>PDF (Vektor, Seiten)</translation>
    </message>
    <message>
        <source>SVG (vector)</source>
        <translation>SVG (Vektor)</translation>
    </message>
    <message>
        <source>PNG (picture)</source>
        <translation>PNG (Bild)</translation>
    </message>
    <message>
        <source>BMP (picture)</source>
        <translation>BMP (Bild)</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>as on screen</source>
        <translation>wie am Bildschirm</translation>
    </message>
    <message>
        <source>A hex across its flats, as printed (wargames: 16 or 19 mm; miniatures: 25 mm or more)</source>
        <translation>Ein Feld von Seite zu Seite, wie gedruckt (Brettspiele: 16 oder 19 mm; Miniaturen: 25 mm oder mehr)</translation>
    </message>
    <message>
        <source> dpi</source>
        <translation> dpi</translation>
    </message>
    <message>
        <source>One page the size of the map</source>
        <translation>Eine Seite in Kartengröße</translation>
    </message>
    <message>
        <source>Fewest pages</source>
        <translation>Möglichst wenige Seiten</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen …</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>F&amp;ormat:</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>&amp;Hex size:</source>
        <translation>Feld&amp;größe:</translation>
    </message>
    <message>
        <source>&amp;Resolution:</source>
        <translation>A&amp;uflösung:</translation>
    </message>
    <message>
        <source>&amp;Pages:</source>
        <translation>&amp;Seiten:</translation>
    </message>
    <message>
        <source>Or&amp;ientation:</source>
        <translation>Aus&amp;richtung:</translation>
    </message>
    <message>
        <source>&amp;Margin:</source>
        <translation>Ra&amp;nd:</translation>
    </message>
    <message>
        <source>O&amp;verlap:</source>
        <translation>Über&amp;lappung:</translation>
    </message>
    <message>
        <source>%1 x %2 mm</source>
        <translation>%1 x %2 mm</translation>
    </message>
    <message>
        <source>, %1 x %2 pixels</source>
        <translation>, %1 x %2 Pixel</translation>
    </message>
    <message>
        <source> on one page</source>
        <translation> auf einer Seite</translation>
    </message>
    <message>
        <source> on %1 pages</source>
        <translation> auf %1 Seiten</translation>
    </message>
    <message>
        <source> (%1 x %2, %3)</source>
        <translation> (%1 x %2, %3)</translation>
    </message>
    <message>
        <source>landscape</source>
        <translation>quer</translation>
    </message>
    <message>
        <source>portrait</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>%1 files (*.%2)</source>
        <translation>%1-Dateien (*.%2)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>The map could not be exported to %1:
%2</source>
        <translation>Die Karte konnte nicht nach %1 exportiert werden:
%2</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Legend</source>
        <translation>Legende</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Maßstab</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::FloodFillTool</name>
    <message>
        <source>&amp;Flood Fill</source>
        <translation>Flä&amp;che füllen</translation>
    </message>
    <message>
        <source>Fill the hexes that look alike around a hex with the chosen terrain or fill colour (G)</source>
        <translation>Die gleich aussehenden Felder rund um ein Feld mit dem gewählten Gelände oder der Füllfarbe füllen (G)</translation>
    </message>
    <message>
        <source>Flood fill</source>
        <translation>Fläche füllen</translation>
    </message>
    <message>
        <source>Space: flood fill from the hex</source>
        <translation>Leertaste: vom Feld aus flächig füllen</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::HexStatusBar</name>
    <message>
        <source>name &quot;%1&quot;</source>
        <translation>Name „%1“</translation>
    </message>
    <message>
        <source>fill %1</source>
        <translation>Füllung %1</translation>
    </message>
    <message>
        <source>%1 (cost %2)</source>
        <translation>%1 (Kosten %2)</translation>
    </message>
    <message>
        <source>value %1</source>
        <translation>Wert %1</translation>
    </message>
    <message>
        <source>river</source>
        <translation>Fluss</translation>
    </message>
    <message>
        <source>border</source>
        <translation>Grenze</translation>
    </message>
    <message>
        <source>road</source>
        <translation>Straße</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>No hex under the pointer</source>
        <translation>Kein Feld unter dem Mauszeiger</translation>
    </message>
    <message>
        <source>Hex %1, %2</source>
        <translation>Feld %1, %2</translation>
    </message>
    <message>
        <source>Hex %1, %2 (%3)</source>
        <translation>Feld %1, %2 (%3)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Zoom %1%</source>
        <translation>Zoom %1 %</translation>
    </message>
    <message>
        <source>%1 x %2 hexes</source>
        <translation>%1 x %2 Felder</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>Number %1. %2. %3</source>
        <translation>Nummer %1. %2. %3</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::LabelTool</name>
    <message>
        <source>&amp;Label</source>
        <translation>&amp;Beschriften</translation>
    </message>
    <message>
        <source>Click a hex and type its label (L)</source>
        <translation>Ein Feld anklicken und seine Beschriftung eingeben (L)</translation>
    </message>
    <message>
        <source>Label of the hex</source>
        <translation>Beschriftung des Felds</translation>
    </message>
    <message>
        <source>Space: type the label of the hex</source>
        <translation>Leertaste: die Beschriftung des Felds eingeben</translation>
    </message>
    <message>
        <source>Set label</source>
        <translation>Beschriftung setzen</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::LayersDock</name>
    <message>
        <source>Hexes</source>
        <translation>Felder</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Objects</source>
        <translation>Objekte</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Ebenen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Shown</source>
        <translation>Sichtbar</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Gesperrt</translation>
    </message>
    <message>
        <source>The chosen layer gets the edits; double-click a name to rename, drag a row to move the layer</source>
        <translation>Die gewählte Ebene wird bearbeitet; Doppelklick auf einen Namen benennt sie um, eine gezogene Zeile verschiebt die Ebene</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>Add a layer above the chosen one</source>
        <translation>Eine Ebene über der gewählten hinzufügen</translation>
    </message>
    <message>
        <source>Hex Layer</source>
        <translation>Feldebene</translation>
    </message>
    <message>
        <source>Symbol Layer</source>
        <translation>Symbolebene</translation>
    </message>
    <message>
        <source>Text Layer</source>
        <translation>Textebene</translation>
    </message>
    <message>
        <source>Object Layer</source>
        <translation>Objektebene</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Move the layer up</source>
        <translation>Die Ebene nach oben schieben</translation>
    </message>
    <message>
        <source>Move the layer down</source>
        <translation>Die Ebene nach unten schieben</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Opacity of the layer</source>
        <translation>Deckkraft der Ebene</translation>
    </message>
    <message>
        <source>&amp;Opacity:</source>
        <translation>&amp;Deckkraft:</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::ManualDialog</name>
    <message>
        <source>HexMap Editor Manual</source>
        <translation>Handbuch zu HexMap Editor</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::MapSizeDialog</name>
    <message>
        <source>Map Size</source>
        <translation>Kartengröße</translation>
    </message>
    <message>
        <source>&amp;Columns:</source>
        <translation>&amp;Spalten:</translation>
    </message>
    <message>
        <source>&amp;Rows:</source>
        <translation>&amp;Zeilen:</translation>
    </message>
    <message>
        <source>Columns and rows are added or taken away at the right and the bottom.</source>
        <translation>Spalten und Zeilen werden rechts und unten hinzugefügt oder entfernt.</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::MeasureTool</name>
    <message>
        <source>1 hex</source>
        <translation>1 Feld</translation>
    </message>
    <message>
        <source>%1 hexes</source>
        <translation>%1 Felder</translation>
    </message>
    <message>
        <source>&amp;Measure</source>
        <translation>&amp;Messen</translation>
    </message>
    <message>
        <source>Drag from a hex to measure the distance to another, in hexes (M)</source>
        <translation>Von einem Feld aus ziehen, um die Entfernung zu einem anderen in Feldern zu messen (M)</translation>
    </message>
    <message>
        <source>Distance from %1,%2 to %3,%4: %5</source>
        <translation>Entfernung von %1,%2 nach %3,%4: %5</translation>
    </message>
    <message>
        <source>Space: end the measure here</source>
        <translation>Leertaste: die Messung hier beenden</translation>
    </message>
    <message>
        <source>Space: measure from here</source>
        <translation>Leertaste: von hier aus messen</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::MiniMap</name>
    <message>
        <source>Overview of the map: click or drag to move the view</source>
        <translation>Übersicht der Karte: klicken oder ziehen, um die Ansicht zu verschieben</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::MiniMapDock</name>
    <message>
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::NewMapDialog</name>
    <message>
        <source>Plains</source>
        <translation>Ebene</translation>
    </message>
    <message>
        <source>Forest</source>
        <translation>Wald</translation>
    </message>
    <message>
        <source>Hills</source>
        <translation>Hügel</translation>
    </message>
    <message>
        <source>Mountains</source>
        <translation>Gebirge</translation>
    </message>
    <message>
        <source>Water</source>
        <translation>Wasser</translation>
    </message>
    <message>
        <source>New Map</source>
        <translation>Neue Karte</translation>
    </message>
    <message>
        <source>Flat top (columns)</source>
        <translation>Flache Oberseite (Spalten)</translation>
    </message>
    <message>
        <source>Pointy top (rows)</source>
        <translation>Spitze Oberseite (Zeilen)</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>From a hex&apos;s centre to a corner, in pixels at 100% zoom</source>
        <translation>Von der Feldmitte bis zu einer Ecke, in Pixeln bei 100 % Zoom</translation>
    </message>
    <message>
        <source>&amp;Columns:</source>
        <translation>&amp;Spalten:</translation>
    </message>
    <message>
        <source>&amp;Rows:</source>
        <translation>&amp;Zeilen:</translation>
    </message>
    <message>
        <source>&amp;Orientation:</source>
        <translation>&amp;Ausrichtung:</translation>
    </message>
    <message>
        <source>&amp;Stagger:</source>
        <translation>&amp;Versatz:</translation>
    </message>
    <message>
        <source>Hex &amp;size:</source>
        <translation>Feld&amp;größe:</translation>
    </message>
    <message>
        <source>Odd columns raised</source>
        <translation>Ungerade Spalten erhöht</translation>
    </message>
    <message>
        <source>Even columns raised</source>
        <translation>Gerade Spalten erhöht</translation>
    </message>
    <message>
        <source>Odd rows to the left</source>
        <translation>Ungerade Zeilen nach links</translation>
    </message>
    <message>
        <source>Even rows to the left</source>
        <translation>Gerade Zeilen nach links</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::ObjectDock</name>
    <message>
        <source>Object</source>
        <translation>Objekt</translation>
    </message>
    <message>
        <source>unit, town, region...</source>
        <translation>Einheit, Stadt, Region …</translation>
    </message>
    <message>
        <source>set:name</source>
        <translation>satz:name</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Eigenschaft</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>&amp;Chosen</source>
        <translation>&amp;Gewähltes</translation>
    </message>
    <message>
        <source>The symbol chosen in the Symbols panel</source>
        <translation>Das im Symbolfeld gewählte Symbol</translation>
    </message>
    <message>
        <source>Add &amp;Property</source>
        <translation>&amp;Eigenschaft hinzufügen</translation>
    </message>
    <message>
        <source>Remove P&amp;roperty</source>
        <translation>Eigenschaft &amp;entfernen</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>&amp;Art:</translation>
    </message>
    <message>
        <source>S&amp;ymbol:</source>
        <translation>S&amp;ymbol:</translation>
    </message>
    <message>
        <source>Footprint:</source>
        <translation>Fläche:</translation>
    </message>
    <message>
        <source>its hex</source>
        <translation>sein Feld</translation>
    </message>
    <message numerus="yes">
        <source>%n hexes</source>
        <translation>
            <numerusform>%n Feld</numerusform>
            <numerusform>%n Felder</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::ObjectTool</name>
    <message>
        <source>Ob&amp;ject</source>
        <translation>Ob&amp;jekt</translation>
    </message>
    <message>
        <source>Space: place an object on the hex</source>
        <translation>Leertaste: ein Objekt auf das Feld setzen</translation>
    </message>
    <message>
        <source>Add object</source>
        <translation>Objekt hinzufügen</translation>
    </message>
    <message>
        <source>Object %1</source>
        <translation>Objekt %1</translation>
    </message>
    <message>
        <source>Place an object on a hex, drag over hexes for its footprint; click one to edit it, drag it to move it, Shift+drag to add hexes to it (J)</source>
        <translation>Ein Objekt auf ein Feld setzen, über Felder ziehen für seine Fläche; eines anklicken, um es zu bearbeiten, ziehen, um es zu verschieben, mit Umschalt ziehen, um ihm Felder hinzuzufügen (J)</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::PictureLocator</name>
    <message>
        <source>Pictures (%1)</source>
        <translation>Bilder (%1)</translation>
    </message>
    <message>
        <source>Background Picture</source>
        <translation>Hintergrundbild</translation>
    </message>
    <message>
        <source>The background picture %1 could not be read. The map opens without it; if the picture was moved or renamed, locate it.</source>
        <translation>Das Hintergrundbild %1 konnte nicht gelesen werden. Die Karte öffnet ohne es; wurde das Bild verschoben oder umbenannt, suchen Sie es.</translation>
    </message>
    <message>
        <source>&amp;Locate...</source>
        <translation>&amp;Suchen …</translation>
    </message>
    <message>
        <source>Open &amp;Without It</source>
        <translation>&amp;Ohne Bild öffnen</translation>
    </message>
    <message>
        <source>Locate %1</source>
        <translation>%1 suchen</translation>
    </message>
    <message>
        <source>%1 could not be shown:
%2</source>
        <translation>%1 konnte nicht angezeigt werden:
%2</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::Printing</name>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>A hex across its flats, as printed</source>
        <translation>Ein Feld von Seite zu Seite, wie gedruckt</translation>
    </message>
    <message>
        <source>Blank border of every page: crop marks, the map&apos;s name and the page&apos;s place go there</source>
        <translation>Leerer Rand jeder Seite: dort stehen Schnittmarken, der Name der Karte und die Lage der Seite</translation>
    </message>
    <message>
        <source>How much of the map neighbouring pages both show, to glue them</source>
        <translation>Wie viel der Karte benachbarte Seiten beide zeigen, um sie zusammenzukleben</translation>
    </message>
    <message>
        <source>&amp;Hex size:</source>
        <translation>Feld&amp;größe:</translation>
    </message>
    <message>
        <source>&amp;Margin:</source>
        <translation>&amp;Rand:</translation>
    </message>
    <message>
        <source>&amp;Overlap:</source>
        <translation>&amp;Überlappung:</translation>
    </message>
    <message>
        <source>The map could not be printed: %1.</source>
        <translation>Die Karte konnte nicht gedruckt werden: %1.</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::RecentFiles</name>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>Keine zuletzt geöffneten Dateien</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::RestoreDialog</name>
    <message>
        <source>an untitled map</source>
        <translation>eine unbenannte Karte</translation>
    </message>
    <message>
        <source>%1 x %2 hexes, %3</source>
        <translation>%1 x %2 Felder, %3</translation>
    </message>
    <message>
        <source>Restore Unsaved Work</source>
        <translation>Ungespeicherte Arbeit wiederherstellen</translation>
    </message>
    <message>
        <source>The editor did not close properly last time. This unsaved work was kept:</source>
        <translation>Der Editor wurde beim letzten Mal nicht richtig beendet. Diese ungespeicherte Arbeit wurde aufbewahrt:</translation>
    </message>
    <message>
        <source>The editor did not close properly last time. This unsaved work was kept; restore one here, and the others at the next start or in another window:</source>
        <translation>Der Editor wurde beim letzten Mal nicht richtig beendet. Diese ungespeicherte Arbeit wurde aufbewahrt; stellen Sie hier eine wieder her und die anderen beim nächsten Start oder in einem anderen Fenster:</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Kept at</source>
        <translation>Aufbewahrt am</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Keep for &amp;Later</source>
        <translation>Für s&amp;päter aufheben</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::RouteTool</name>
    <message>
        <source>L&amp;ine</source>
        <translation>&amp;Linie</translation>
    </message>
    <message>
        <source>P&amp;ath</source>
        <translation>&amp;Weg</translation>
    </message>
    <message>
        <source>Drag from hex to hex to paint a straight line with the fill colour (I)</source>
        <translation>Von Feld zu Feld ziehen, um eine gerade Linie mit der Füllfarbe zu malen (I)</translation>
    </message>
    <message>
        <source>Drag from hex to hex to lay a road along the cheapest way; its cost is shown (P)</source>
        <translation>Von Feld zu Feld ziehen, um eine Straße auf dem günstigsten Weg anzulegen; seine Kosten werden angezeigt (P)</translation>
    </message>
    <message>
        <source>Road</source>
        <translation>Straße</translation>
    </message>
    <message>
        <source>Line of %1 hexes</source>
        <translation>Linie aus %1 Feldern</translation>
    </message>
    <message>
        <source>Path: %1 steps, cost %2</source>
        <translation>Weg: %1 Schritte, Kosten %2</translation>
    </message>
    <message>
        <source>No path: the way is blocked</source>
        <translation>Kein Weg: der Weg ist versperrt</translation>
    </message>
    <message>
        <source>cost %1</source>
        <translation>Kosten %1</translation>
    </message>
    <message>
        <source>Space: paint the line to here</source>
        <translation>Leertaste: die Linie bis hierher malen</translation>
    </message>
    <message>
        <source>Space: start a line here</source>
        <translation>Leertaste: hier eine Linie beginnen</translation>
    </message>
    <message>
        <source>Space: lay the road to here</source>
        <translation>Leertaste: die Straße bis hierher legen</translation>
    </message>
    <message>
        <source>Space: start a road here</source>
        <translation>Leertaste: hier eine Straße beginnen</translation>
    </message>
    <message>
        <source>Fill hexes</source>
        <translation>Felder füllen</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::SelectTool</name>
    <message>
        <source>&amp;Select</source>
        <translation>&amp;Auswählen</translation>
    </message>
    <message>
        <source>Select hexes: click, drag a box, Shift or Ctrl to add (S)</source>
        <translation>Felder auswählen: klicken oder einen Rahmen ziehen, mit Umschalt oder Strg hinzufügen (S)</translation>
    </message>
    <message>
        <source>Space: take the hex out of the selection</source>
        <translation>Leertaste: das Feld aus der Auswahl nehmen</translation>
    </message>
    <message>
        <source>Space: add the hex to the selection</source>
        <translation>Leertaste: das Feld zur Auswahl hinzufügen</translation>
    </message>
    <message>
        <source>Turn items</source>
        <translation>Elemente drehen</translation>
    </message>
    <message>
        <source>Size items</source>
        <translation>Elemente vergrößern oder verkleinern</translation>
    </message>
    <message>
        <source>No item of the layer on the hex</source>
        <translation>Kein Element der Ebene auf dem Feld</translation>
    </message>
    <message>
        <source>Space: take the item out of the selection</source>
        <translation>Leertaste: das Element aus der Auswahl nehmen</translation>
    </message>
    <message>
        <source>Space: add the item to the selection</source>
        <translation>Leertaste: das Element zur Auswahl hinzufügen</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::SheetDialog</name>
    <message>
        <source>Map Sheet</source>
        <translation>Kartenblatt</translation>
    </message>
    <message>
        <source>The name printed over the map</source>
        <translation>Der über der Karte gedruckte Name</translation>
    </message>
    <message>
        <source>no scale</source>
        <translation>kein Maßstab</translation>
    </message>
    <message>
        <source>From one hex&apos;s centre to its neighbour&apos;s, on the ground</source>
        <translation>Von der Mitte eines Felds zu der seines Nachbarn, im Gelände</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Titel:</translation>
    </message>
    <message>
        <source>One &amp;hex is:</source>
        <translation>Ein &amp;Feld sind:</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::SheetPartsBox</name>
    <message>
        <source>Not shown</source>
        <translation>Nicht gezeigt</translation>
    </message>
    <message>
        <source>Top left</source>
        <translation>Oben links</translation>
    </message>
    <message>
        <source>Top right</source>
        <translation>Oben rechts</translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation>Unten rechts</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>Kartenblatt</translation>
    </message>
    <message>
        <source>What the printed sheet shows beside the map (PDF, SVG and print); the title and the scale are set in Edit &gt; Map Sheet</source>
        <translation>Was das gedruckte Blatt neben der Karte zeigt (PDF, SVG und Druck); Titel und Maßstab werden unter Bearbeiten &gt; Kartenblatt festgelegt</translation>
    </message>
    <message>
        <source>T&amp;itle:</source>
        <translation>T&amp;itel:</translation>
    </message>
    <message>
        <source>&amp;Legend:</source>
        <translation>&amp;Legende:</translation>
    </message>
    <message>
        <source>Scale &amp;bar:</source>
        <translation>Maßstabs&amp;leiste:</translation>
    </message>
    <message>
        <source>&amp;Compass:</source>
        <translation>&amp;Kompass:</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::SideFeatureTool</name>
    <message>
        <source>&amp;River</source>
        <translation>Fl&amp;uss</translation>
    </message>
    <message>
        <source>&amp;Border</source>
        <translation>Gren&amp;ze</translation>
    </message>
    <message>
        <source>R&amp;oad</source>
        <translation>&amp;Straße</translation>
    </message>
    <message>
        <source>Draw rivers along hex sides: click a side or drag along sides; Ctrl removes (R)</source>
        <translation>Flüsse entlang der Feldseiten zeichnen: eine Seite anklicken oder an Seiten entlangziehen; Strg entfernt (R)</translation>
    </message>
    <message>
        <source>Draw borders along hex sides: click a side or drag along sides; Ctrl removes (O)</source>
        <translation>Grenzen entlang der Feldseiten zeichnen: eine Seite anklicken oder an Seiten entlangziehen; Strg entfernt (O)</translation>
    </message>
    <message>
        <source>Draw roads from hex centre to hex centre by dragging; Ctrl removes (D)</source>
        <translation>Straßen von Feldmitte zu Feldmitte durch Ziehen zeichnen; Strg entfernt (D)</translation>
    </message>
    <message>
        <source>top</source>
        <translation>oben</translation>
    </message>
    <message>
        <source>upper right</source>
        <translation>oben rechts</translation>
    </message>
    <message>
        <source>right</source>
        <translation>rechts</translation>
    </message>
    <message>
        <source>lower right</source>
        <translation>unten rechts</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>unten</translation>
    </message>
    <message>
        <source>lower left</source>
        <translation>unten links</translation>
    </message>
    <message>
        <source>left</source>
        <translation>links</translation>
    </message>
    <message>
        <source>upper left</source>
        <translation>oben links</translation>
    </message>
    <message>
        <source>river</source>
        <translation>Fluss</translation>
    </message>
    <message>
        <source>border</source>
        <translation>Grenze</translation>
    </message>
    <message>
        <source>road</source>
        <translation>Straße</translation>
    </message>
    <message>
        <source>Space: remove %1 at side %2 (%3); 1-6 choose the side</source>
        <translation>Leertaste: %1 an Seite %2 (%3) entfernen; 1–6 wählen die Seite</translation>
    </message>
    <message>
        <source>Space: add %1 at side %2 (%3); 1-6 choose the side</source>
        <translation>Leertaste: %1 an Seite %2 (%3) hinzufügen; 1–6 wählen die Seite</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::StampTool</name>
    <message>
        <source>Stamp S&amp;ymbol</source>
        <translation>S&amp;ymbol stempeln</translation>
    </message>
    <message>
        <source>Stamp the chosen symbol on a hex, with Shift where the pointer is; [ ] turn it, Shift+[ ] size it (U)</source>
        <translation>Das gewählte Symbol auf ein Feld stempeln, mit Umschalt dort, wo der Zeiger ist; [ ] drehen, Umschalt+[ ] Größe (U)</translation>
    </message>
    <message>
        <source>Choose a symbol in the Symbols panel first</source>
        <translation>Zuerst im Symbolfeld ein Symbol wählen</translation>
    </message>
    <message>
        <source>Space: stamp %1 on the hex</source>
        <translation>Leertaste: %1 auf das Feld stempeln</translation>
    </message>
    <message>
        <source>Stamp</source>
        <translation>Stempeln</translation>
    </message>
    <message>
        <source>Stamps turned %1°</source>
        <translation>Stempel um %1° gedreht</translation>
    </message>
    <message>
        <source>Stamps at %1 %</source>
        <translation>Stempel mit %1 %</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::StyleDock</name>
    <message>
        <source>Style</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Hex Colour</source>
        <translation>Feldfarbe</translation>
    </message>
    <message>
        <source>Background Colour</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Outline Colour</source>
        <translation>Umrissfarbe</translation>
    </message>
    <message>
        <source>Label Colour</source>
        <translation>Beschriftungsfarbe</translation>
    </message>
    <message>
        <source>&amp;Bevel</source>
        <translation>&amp;Relief</translation>
    </message>
    <message>
        <source>Show &amp;labels</source>
        <translation>&amp;Beschriftung zeigen</translation>
    </message>
    <message>
        <source>Show &amp;grid</source>
        <translation>Ra&amp;ster zeigen</translation>
    </message>
    <message>
        <source>Hexes:</source>
        <translation>Felder:</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Hintergrund:</translation>
    </message>
    <message>
        <source>Outline:</source>
        <translation>Umriss:</translation>
    </message>
    <message>
        <source>Labels:</source>
        <translation>Beschriftung:</translation>
    </message>
    <message>
        <source>{col} and {row} are the hex&apos;s column and row; {col:02} pads to two digits, {COL} gives letters</source>
        <translation>{col} und {row} sind Spalte und Zeile des Felds; {col:02} füllt auf zwei Ziffern auf, {COL} ergibt Buchstaben</translation>
    </message>
    <message>
        <source>Label &amp;format:</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>Label f&amp;ont:</source>
        <translation>Sc&amp;hrift:</translation>
    </message>
    <message>
        <source>%1, %2 pt</source>
        <translation>%1, %2 pt</translation>
    </message>
    <message>
        <source>%1, %2 px</source>
        <translation>%1, %2 px</translation>
    </message>
    <message>
        <source>Label Font</source>
        <translation>Schrift der Beschriftung</translation>
    </message>
    <message>
        <source>One label a hex</source>
        <translation>Eine Beschriftung je Feld</translation>
    </message>
    <message>
        <source>Number and name</source>
        <translation>Nummer und Name</translation>
    </message>
    <message>
        <source>Number and name: the hex&apos;s number near its top edge and its name in the middle, shrunk or wrapped to fit the hex</source>
        <translation>Nummer und Name: die Nummer des Felds an seinem oberen Rand, sein Name in der Mitte, verkleinert oder umbrochen, bis er ins Feld passt</translation>
    </message>
    <message>
        <source>Label la&amp;yout:</source>
        <translation>Beschriftungs&amp;anordnung:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Halo</source>
        <translation>Lichthof</translation>
    </message>
    <message>
        <source>Automatic colour</source>
        <translation>Automatische Farbe</translation>
    </message>
    <message>
        <source>How numbers and names stay readable on dark hexes</source>
        <translation>Wie Nummern und Namen auf dunklen Feldern lesbar bleiben</translation>
    </message>
    <message>
        <source>Label con&amp;trast:</source>
        <translation>Beschriftungs&amp;kontrast:</translation>
    </message>
    <message>
        <source>How far a long name shrinks before it wraps to two lines</source>
        <translation>Wie weit ein langer Name schrumpft, bevor er auf zwei Zeilen umbricht</translation>
    </message>
    <message>
        <source>Smallest &amp;name:</source>
        <translation>Kleinster &amp;Name:</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::SymbolDock</name>
    <message>
        <source>Symbols</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>Search symbols</source>
        <translation>Symbole suchen</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Add &amp;Set...</source>
        <translation>&amp;Satz hinzufügen …</translation>
    </message>
    <message>
        <source>Use a folder of SVG or PNG pictures as a symbol set of the map</source>
        <translation>Einen Ordner mit SVG- oder PNG-Bildern als Symbolsatz der Karte verwenden</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Symbol Set Folder</source>
        <translation>Ordner des Symbolsatzes</translation>
    </message>
    <message>
        <source>No symbols in %1</source>
        <translation>Keine Symbole in %1</translation>
    </message>
    <message>
        <source>&amp;Colour:</source>
        <translation>&amp;Farbe:</translation>
    </message>
    <message>
        <source>Stamp one-colour symbols in this colour instead of their own</source>
        <translation>Einfarbige Symbole in dieser Farbe statt ihrer eigenen stempeln</translation>
    </message>
    <message>
        <source>Stamp Colour</source>
        <translation>Stempelfarbe</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::TerrainArtDialog</name>
    <message>
        <source>None</source>
        <translation>Keines</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Sparse dots</source>
        <translation>Lockere Punkte</translation>
    </message>
    <message>
        <source>Stipple</source>
        <translation>Tupfen</translation>
    </message>
    <message>
        <source>Horizontal lines</source>
        <translation>Waagerechte Linien</translation>
    </message>
    <message>
        <source>Vertical lines</source>
        <translation>Senkrechte Linien</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Gitter</translation>
    </message>
    <message>
        <source>Diagonal lines</source>
        <translation>Schräge Linien</translation>
    </message>
    <message>
        <source>Other diagonal</source>
        <translation>Andere Schräge</translation>
    </message>
    <message>
        <source>Diagonal grid</source>
        <translation>Schräges Gitter</translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation>Bilder (%1)</translation>
    </message>
    <message>
        <source>Pattern Colour</source>
        <translation>Musterfarbe</translation>
    </message>
    <message>
        <source>Art of %1</source>
        <translation>Bilder von %1</translation>
    </message>
    <message>
        <source>none (set:name)</source>
        <translation>keines (satz:name)</translation>
    </message>
    <message>
        <source>Use &amp;Chosen</source>
        <translation>&amp;Gewähltes nehmen</translation>
    </message>
    <message>
        <source>The symbol chosen in the Symbols panel: %1</source>
        <translation>Das im Symbolfeld gewählte Symbol: %1</translation>
    </message>
    <message>
        <source>One of these is drawn in each hex of the terrain, the same one for a hex every time</source>
        <translation>Eines davon wird in jedes Feld des Geländes gezeichnet, für ein Feld stets dasselbe</translation>
    </message>
    <message>
        <source>&amp;Pictures...</source>
        <translation>&amp;Bilder …</translation>
    </message>
    <message>
        <source>From &amp;Tileset...</source>
        <translation>Aus &amp;Kachelsatz …</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Symbol:</source>
        <translation>&amp;Symbol:</translation>
    </message>
    <message>
        <source>P&amp;attern:</source>
        <translation>&amp;Muster:</translation>
    </message>
    <message>
        <source>Pictures (variants):</source>
        <translation>Bilder (Varianten):</translation>
    </message>
    <message>
        <source>Terrain Pictures</source>
        <translation>Geländebilder</translation>
    </message>
    <message>
        <source>Tileset Picture</source>
        <translation>Bild des Kachelsatzes</translation>
    </message>
    <message>
        <source>Tiles of %1</source>
        <translation>Kacheln von %1</translation>
    </message>
    <message>
        <source>Tile &amp;width:</source>
        <translation>Kachel&amp;breite:</translation>
    </message>
    <message>
        <source>Tile &amp;height:</source>
        <translation>Kachel&amp;höhe:</translation>
    </message>
    <message>
        <source>&amp;Margin:</source>
        <translation>&amp;Rand:</translation>
    </message>
    <message>
        <source>&amp;Spacing:</source>
        <translation>&amp;Abstand:</translation>
    </message>
    <message>
        <source>&amp;First tile (0 is the top left):</source>
        <translation>&amp;Erste Kachel (0 ist oben links):</translation>
    </message>
    <message>
        <source>&amp;Number of variants:</source>
        <translation>&amp;Anzahl der Varianten:</translation>
    </message>
    <message>
        <source>%1 has no tile %2 of that size.</source>
        <translation>%1 hat keine Kachel %2 dieser Größe.</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::TerrainDock</name>
    <message>
        <source>Terrains</source>
        <translation>Geländearten</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Cost</source>
        <translation>Kosten</translation>
    </message>
    <message>
        <source>Double-click a colour to change it; a cost below 0 cannot be entered by a path</source>
        <translation>Doppelklick auf eine Farbe ändert sie; ein Gelände mit Kosten unter 0 kann kein Weg betreten</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Terrain Colour</source>
        <translation>Geländefarbe</translation>
    </message>
    <message>
        <source>Terrain %1</source>
        <translation>Gelände %1</translation>
    </message>
    <message>
        <source>Remove terrain</source>
        <translation>Gelände entfernen</translation>
    </message>
    <message>
        <source>Ar&amp;t...</source>
        <translation>&amp;Bilder …</translation>
    </message>
    <message>
        <source>Pictures, a symbol and a pattern drawn in the terrain&apos;s hexes</source>
        <translation>Bilder, ein Symbol und ein Muster in den Feldern des Geländes</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::TextPanel</name>
    <message>
        <source>Text Colour</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>&amp;Halo</source>
        <translation>&amp;Freistellen</translation>
    </message>
    <message>
        <source>Halo Colour</source>
        <translation>Farbe der Freistellung</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Type the text; Enter keeps it</source>
        <translation>Text eingeben; Eingabe übernimmt ihn</translation>
    </message>
    <message>
        <source>The height of a line, in the map&apos;s units (a hex&apos;s size)</source>
        <translation>Die Höhe einer Zeile in den Einheiten der Karte (der Größe eines Felds)</translation>
    </message>
    <message>
        <source>A rim round the letters that keeps them readable over the map</source>
        <translation>Ein Rand um die Buchstaben, der sie über der Karte lesbar hält</translation>
    </message>
    <message>
        <source>Turned clockwise about its place</source>
        <translation>Im Uhrzeigersinn um seinen Ort gedreht</translation>
    </message>
    <message>
        <source>B</source>
        <comment>bold</comment>
        <translation>F</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>I</source>
        <comment>italic</comment>
        <translation>K</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
</context>
<context>
    <name>HexMap::Editor::TextTool</name>
    <message>
        <source>Te&amp;xt</source>
        <translation>Te&amp;xt</translation>
    </message>
    <message>
        <source>Click to write text, drag to write it along a line, click a text to edit it (X)</source>
        <translation>Klicken, um Text zu schreiben, ziehen, um ihn entlang einer Linie zu schreiben, einen Text anklicken, um ihn zu bearbeiten (X)</translation>
    </message>
    <message>
        <source>Space: write text at the hex</source>
        <translation>Leertaste: Text am Feld schreiben</translation>
    </message>
    <message>
        <source>Add text</source>
        <translation>Text hinzufügen</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Move items</source>
        <translation>Elemente verschieben</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>HexMap Editor</source>
        <translation>HexMap Editor</translation>
    </message>
    <message>
        <source>Makes and edits hex maps.</source>
        <translation>Erstellt und bearbeitet Sechseckkarten.</translation>
    </message>
    <message>
        <source>The map to open.</source>
        <translation>Die zu öffnende Karte.</translation>
    </message>
</context>
</TS>
