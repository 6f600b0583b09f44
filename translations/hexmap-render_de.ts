<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Messages</name>
    <message>
        <source>warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>not kept: %1</source>
        <translation>nicht übernommen: %1</translation>
    </message>
    <message>
        <source>cannot write to standard output</source>
        <translation>Schreiben auf die Standardausgabe nicht möglich</translation>
    </message>
    <message>
        <source>--paint %1,%2 is off the %3 x %4 grid</source>
        <translation>--paint %1,%2 liegt außerhalb des Rasters von %3 x %4</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>background picture %1 left out: %2</source>
        <translation>Hintergrundbild %1 weggelassen: %2</translation>
    </message>
    <message>
        <source>Freeze the map after the other settings (default false).</source>
        <translation>Die Karte nach den übrigen Einstellungen einfrieren (Vorgabe false).</translation>
    </message>
    <message>
        <source>Draw the hexes at all (default true).</source>
        <translation>Die Sechsecke überhaupt zeichnen (Vorgabe true).</translation>
    </message>
    <message>
        <source>Background picture file (default Rome.bmp).</source>
        <translation>Datei des Hintergrundbilds (Vorgabe Rome.bmp).</translation>
    </message>
    <message>
        <source>Plain background instead of the picture (default true).</source>
        <translation>Einfarbiger Hintergrund statt des Bilds (Vorgabe true).</translation>
    </message>
    <message>
        <source>Same as --map-image-name FILE --no-map-image false.</source>
        <translation>Dasselbe wie --map-image-name DATEI --no-map-image false.</translation>
    </message>
    <message>
        <source>Columns (default 8; a picture sets its own).</source>
        <translation>Spalten (Vorgabe 8; ein Bild bestimmt seine eigenen).</translation>
    </message>
    <message>
        <source>Rows (default 8; a picture sets its own).</source>
        <translation>Zeilen (Vorgabe 8; ein Bild bestimmt seine eigenen).</translation>
    </message>
    <message>
        <source>Centre to left corner in pixels, odd goes up by one (default 30).</source>
        <translation>Mitte bis linke Ecke in Pixeln, ungerade wird um eins erhöht (Vorgabe 30).</translation>
    </message>
    <message>
        <source>Write the column/row label in every hex (default false).</source>
        <translation>Die Spalten-/Zeilennummer in jedes Sechseck schreiben (Vorgabe false).</translation>
    </message>
    <message>
        <source>Bevel every hex (default true).</source>
        <translation>Jedes Sechseck mit Relief zeichnen (Vorgabe true).</translation>
    </message>
    <message>
        <source>Hex fill in plain mode (default gray).</source>
        <translation>Füllfarbe der Sechsecke ohne Bild (Vorgabe gray).</translation>
    </message>
    <message>
        <source>Background (default teal).</source>
        <translation>Hintergrund (Vorgabe teal).</translation>
    </message>
    <message>
        <source>Hex edges (default black).</source>
        <translation>Kanten der Sechsecke (Vorgabe black).</translation>
    </message>
    <message>
        <source>Label text (default the window text colour).</source>
        <translation>Beschriftung (Vorgabe die Textfarbe der Fenster).</translation>
    </message>
    <message>
        <source>Label font, size in points.</source>
        <translation>Schrift der Beschriftung, Größe in Punkt.</translation>
    </message>
    <message>
        <source>Fill hex (c, r) in plain mode; may be repeated.</source>
        <translation>Sechseck (c, r) ohne Bild füllen; darf mehrfach stehen.</translation>
    </message>
    <message>
        <source>Export this map file (.hexmap, or another format the library reads) instead of a map made from the options above.</source>
        <translation>Diese Kartendatei exportieren (.hexmap oder ein anderes Format, das die Bibliothek liest) statt einer Karte aus den obigen Optionen.</translation>
    </message>
    <message>
        <source>png, bmp, svg, pdf or hexmap: what to write (default: the output&apos;s extension).</source>
        <translation>png, bmp, svg, pdf oder hexmap: was geschrieben wird (Vorgabe: die Endung der Ausgabedatei).</translation>
    </message>
    <message>
        <source>The hex&apos;s size across the flats: 19mm, 0.75in, 54pt or 72px.</source>
        <translation>Größe des Sechsecks von Seite zu Seite: 19mm, 0.75in, 54pt oder 72px.</translation>
    </message>
    <message>
        <source>Pixels per inch of PNG and BMP (default 96, or 300 with --hex-size).</source>
        <translation>Pixel pro Zoll bei PNG und BMP (Vorgabe 96, mit --hex-size 300).</translation>
    </message>
    <message>
        <source>PDF pages: A4, A3, Letter, Legal or WxHmm (e.g. 200x300mm).</source>
        <translation>PDF-Seiten: A4, A3, Letter, Legal oder BxHmm (z. B. 200x300mm).</translation>
    </message>
    <message>
        <source>portrait, landscape or auto: the one needing fewer pages (default).</source>
        <translation>portrait (hoch), landscape (quer) oder auto: was weniger Seiten braucht (Vorgabe).</translation>
    </message>
    <message>
        <source>Blank border of every page (default 10mm).</source>
        <translation>Leerer Rand jeder Seite (Vorgabe 10mm).</translation>
    </message>
    <message>
        <source>How much of the map neighbouring pages share (default 0mm).</source>
        <translation>Wie viel der Karte benachbarte Seiten gemeinsam zeigen (Vorgabe 0mm).</translation>
    </message>
    <message>
        <source>classic (the control&apos;s pixels) or smooth (antialiased); default: classic at one pixel a layout unit, smooth otherwise.</source>
        <translation>classic (die Pixel des Steuerelements) oder smooth (geglättet); Vorgabe: classic bei einem Pixel je Rastereinheit, sonst smooth.</translation>
    </message>
    <message>
        <source>up (the format&apos;s convention: the largest r on top; default) or down (the smallest r on top, as earlier builds wrote): how HexJSON rows are read and written.</source>
        <translation>up (wie im Format üblich: das größte r oben; Vorgabe) oder down (das kleinste r oben, wie frühere Versionen schrieben): wie HexJSON-Zeilen gelesen und geschrieben werden.</translation>
    </message>
    <message>
        <source>Threads that draw bands of PNG and BMP (default: one a core, at most 8).</source>
        <translation>Threads, die Streifen von PNG und BMP zeichnen (Vorgabe: einer je Kern, höchstens 8).</translation>
    </message>
    <message>
        <source>invalid value %1 for %2 (use true or false)</source>
        <translation>ungültiger Wert %1 für %2 (true oder false angeben)</translation>
    </message>
    <message>
        <source>invalid number %1 for %2</source>
        <translation>ungültige Zahl %1 für %2</translation>
    </message>
    <message>
        <source>invalid colour %1 for %2 (use a name or #rrggbb)</source>
        <translation>ungültige Farbe %1 für %2 (einen Namen oder #rrggbb angeben)</translation>
    </message>
    <message>
        <source>invalid font size in %1</source>
        <translation>ungültige Schriftgröße in %1</translation>
    </message>
    <message>
        <source>invalid font %1 for --font</source>
        <translation>ungültige Schrift %1 für --font</translation>
    </message>
    <message>
        <source>invalid length %1 for %2 (use a number and mm, in, pt or px)</source>
        <translation>ungültige Länge %1 für %2 (eine Zahl und mm, in, pt oder px angeben)</translation>
    </message>
    <message>
        <source>invalid length %1 for %2 (it must be more than 0)</source>
        <translation>ungültige Länge %1 für %2 (sie muss größer als 0 sein)</translation>
    </message>
    <message>
        <source>invalid page %1 for --page (use A4, A3, Letter, Legal or WxHmm)</source>
        <translation>ungültige Seite %1 für --page (A4, A3, Letter, Legal oder BxHmm angeben)</translation>
    </message>
    <message>
        <source>invalid value %1 for --orientation (use portrait, landscape or auto)</source>
        <translation>ungültiger Wert %1 für --orientation (portrait, landscape oder auto angeben)</translation>
    </message>
    <message>
        <source>invalid value %1 for --look (use classic or smooth)</source>
        <translation>ungültiger Wert %1 für --look (classic oder smooth angeben)</translation>
    </message>
    <message>
        <source>invalid value %1 for --hexjson-rows (use up or down)</source>
        <translation>ungültiger Wert %1 für --hexjson-rows (up oder down angeben)</translation>
    </message>
    <message>
        <source>invalid format %1 for --format (use png, bmp, svg, pdf or hexmap)</source>
        <translation>ungültiges Format %1 für --format (png, bmp, svg, pdf oder hexmap angeben)</translation>
    </message>
    <message>
        <source>invalid value %1 for --paint (use C,R=COLOR)</source>
        <translation>ungültiger Wert %1 für --paint (S,Z=FARBE angeben)</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe zeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the program&apos;s version and exit.</source>
        <translation>Die Version des Programms zeigen und beenden.</translation>
    </message>
    <message>
        <source>List the built-in symbols (id, category, name) and exit.</source>
        <translation>Die eingebauten Symbole auflisten (Kennung, Kategorie, Name) und beenden.</translation>
    </message>
    <message>
        <source>No progress bar.</source>
        <translation>Keinen Fortschrittsbalken zeigen.</translation>
    </message>
    <message>
        <source>The file to write: .png, .bmp, .svg, .pdf or .hexmap; - for standard output (with --format).</source>
        <translation>Die zu schreibende Datei: .png, .bmp, .svg, .pdf oder .hexmap; - für die Standardausgabe (mit --format).</translation>
    </message>
    <message>
        <source>--document takes the map from the file; drop the options that make one</source>
        <translation>--document nimmt die Karte aus der Datei; die Optionen, die eine Karte erzeugen, weglassen</translation>
    </message>
    <message>
        <source>writing to standard output (-) needs --format</source>
        <translation>Schreiben auf die Standardausgabe (-) braucht --format</translation>
    </message>
    <message>
        <source>cannot write &apos;%1&apos;: the output must end in .png, .bmp, .svg, .pdf or .hexmap (or give --format)</source>
        <translation>&apos;%1&apos; kann nicht geschrieben werden: die Ausgabe muss auf .png, .bmp, .svg, .pdf oder .hexmap enden (oder --format angeben)</translation>
    </message>
    <message>
        <source>--page, --orientation, --margin and --overlap apply to PDF output only</source>
        <translation>--page, --orientation, --margin und --overlap gelten nur für PDF-Ausgabe</translation>
    </message>
    <message>
        <source>--orientation, --margin and --overlap need --page</source>
        <translation>--orientation, --margin und --overlap brauchen --page</translation>
    </message>
    <message>
        <source>a margin of %1 mm leaves no room on a page %2 mm wide</source>
        <translation>ein Rand von %1 mm lässt auf einer %2 mm breiten Seite keinen Platz</translation>
    </message>
    <message>
        <source>an overlap of %1 mm is as large as what a page prints (%2 mm)</source>
        <translation>eine Überlappung von %1 mm ist so groß wie das, was eine Seite druckt (%2 mm)</translation>
    </message>
    <message>
        <source>Exports a hex map, made from the options or read from a document, as PNG, BMP,
SVG, PDF or a .hexmap document, at a true size on paper when asked.
bool is true or false; color is a name (teal, clTeal) or #rrggbb;
a length is a number and a unit: mm, in, pt or px (pixels at --dpi).</source>
        <translation>Exportiert eine Sechseckkarte, aus den Optionen erzeugt oder aus einem Dokument gelesen,
als PNG, BMP, SVG, PDF oder .hexmap-Dokument, auf Wunsch in wahrer Größe auf Papier.
bool ist true oder false; color ist ein Name (teal, clTeal) oder #rrggbb;
eine Länge ist eine Zahl mit Einheit: mm, in, pt oder px (Pixel bei --dpi).</translation>
    </message>
    <message>
        <source>invalid number for --hex-columns (use 0 or more)</source>
        <translation>ungültige Zahl für --hex-columns (0 oder mehr angeben)</translation>
    </message>
    <message>
        <source>invalid number for --hex-rows (use 0 or more)</source>
        <translation>ungültige Zahl für --hex-rows (0 oder mehr angeben)</translation>
    </message>
    <message>
        <source>invalid number for --hex-radius (use 0 or more)</source>
        <translation>ungültige Zahl für --hex-radius (0 oder mehr angeben)</translation>
    </message>
    <message>
        <source>invalid value %1 for --dpi (use a number from 1 to 100000)</source>
        <translation>ungültiger Wert %1 für --dpi (eine Zahl von 1 bis 100000 angeben)</translation>
    </message>
    <message>
        <source>invalid number for --threads (use 1 to 256)</source>
        <translation>ungültige Zahl für --threads (1 bis 256 angeben)</translation>
    </message>
    <message>
        <source>no output file given (see --help)</source>
        <translation>keine Ausgabedatei angegeben (siehe --help)</translation>
    </message>
    <message>
        <source>more than one output file: %1</source>
        <translation>mehr als eine Ausgabedatei: %1</translation>
    </message>
    <message>
        <source>classic (one label a hex, as the control draws it) or number-and-name (the number near the top edge, the name fitted in the middle); also over a --document&apos;s own.</source>
        <translation>classic (eine Beschriftung je Feld, wie das Steuerelement sie zeichnet) oder number-and-name (die Nummer am oberen Rand, der Name eingepasst in der Mitte); gilt auch statt der eines --document.</translation>
    </message>
    <message>
        <source>none, halo or auto-color: how number-and-name labels stand out on dark hexes; also over a --document&apos;s own.</source>
        <translation>none, halo oder auto-color: wie sich number-and-name-Beschriftungen von dunklen Feldern abheben; gilt auch statt der eines --document.</translation>
    </message>
    <message>
        <source>The smallest share of the label font a name shrinks to before it wraps, 0.1 to 1 (default 0.6); also over a --document&apos;s own.</source>
        <translation>Der kleinste Anteil der Beschriftungsschrift, auf den ein Name schrumpft, bevor er umbricht, 0.1 bis 1 (Vorgabe 0.6); gilt auch statt der eines --document.</translation>
    </message>
    <message>
        <source>invalid value %1 for --label-layout (use classic or number-and-name)</source>
        <translation>ungültiger Wert %1 für --label-layout (classic oder number-and-name angeben)</translation>
    </message>
    <message>
        <source>invalid value %1 for --label-contrast (use none, halo or auto-color)</source>
        <translation>ungültiger Wert %1 für --label-contrast (none, halo oder auto-color angeben)</translation>
    </message>
    <message>
        <source>invalid value %1 for --minimum-name-scale (use a number from 0.1 to 1)</source>
        <translation>ungültiger Wert %1 für --minimum-name-scale (eine Zahl von 0.1 bis 1 angeben)</translation>
    </message>
    <message>
        <source>SVG and PDF: the map&apos;s title (its sheet&apos;s, else its name) in a corner beside the map: top-left, top-right, bottom-left or bottom-right.</source>
        <translation>SVG und PDF: der Titel der Karte (der ihres Blatts, sonst ihr Name) in einer Ecke neben der Karte: top-left, top-right, bottom-left oder bottom-right.</translation>
    </message>
    <message>
        <source>SVG and PDF: a legend of the terrains, side features and symbols the map uses, in that corner.</source>
        <translation>SVG und PDF: eine Legende der Geländearten, Kantenmerkmale und Symbole, die die Karte verwendet, in dieser Ecke.</translation>
    </message>
    <message>
        <source>SVG and PDF: a scale bar (from the map&apos;s sheet: one hex is so many miles or km) in that corner.</source>
        <translation>SVG und PDF: eine Maßstabsleiste (aus dem Blatt der Karte: ein Feld sind so viele Meilen oder km) in dieser Ecke.</translation>
    </message>
    <message>
        <source>SVG and PDF: a compass rose in that corner.</source>
        <translation>SVG und PDF: eine Windrose in dieser Ecke.</translation>
    </message>
    <message>
        <source>invalid value %1 for %2 (use top-left, top-right, bottom-left or bottom-right)</source>
        <translation>ungültiger Wert %1 für %2 (top-left, top-right, bottom-left oder bottom-right angeben)</translation>
    </message>
    <message>
        <source>--title-at, --legend-at, --scale-bar-at and --compass-at apply to SVG and PDF output only</source>
        <translation>--title-at, --legend-at, --scale-bar-at und --compass-at gelten nur für SVG- und PDF-Ausgabe</translation>
    </message>
</context>
</TS>
