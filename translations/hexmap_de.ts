<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>HexMap::MapDocument</name>
    <message>
        <source>Edit hex</source>
        <translation>Feld bearbeiten</translation>
    </message>
    <message>
        <source>Fill hex</source>
        <translation>Feld füllen</translation>
    </message>
    <message>
        <source>Clear fill</source>
        <translation>Füllung entfernen</translation>
    </message>
    <message>
        <source>Set terrain</source>
        <translation>Gelände setzen</translation>
    </message>
    <message>
        <source>Set label</source>
        <translation>Beschriftung setzen</translation>
    </message>
    <message>
        <source>Set value</source>
        <translation>Wert setzen</translation>
    </message>
    <message>
        <source>Set river</source>
        <translation>Fluss setzen</translation>
    </message>
    <message>
        <source>Set border</source>
        <translation>Grenze setzen</translation>
    </message>
    <message>
        <source>Set road</source>
        <translation>Straße setzen</translation>
    </message>
    <message>
        <source>Fill hexes</source>
        <translation>Felder füllen</translation>
    </message>
    <message>
        <source>Clear fills</source>
        <translation>Füllungen entfernen</translation>
    </message>
    <message>
        <source>Edit hexes</source>
        <translation>Felder bearbeiten</translation>
    </message>
    <message>
        <source>Change style</source>
        <translation>Darstellung ändern</translation>
    </message>
    <message>
        <source>Change terrains</source>
        <translation>Geländearten ändern</translation>
    </message>
    <message>
        <source>Change picture</source>
        <translation>Hintergrundbild ändern</translation>
    </message>
    <message>
        <source>Change layout</source>
        <translation>Raster ändern</translation>
    </message>
    <message>
        <source>Resize map</source>
        <translation>Kartengröße ändern</translation>
    </message>
    <message>
        <source>Change sheet</source>
        <translation>Kartenblatt ändern</translation>
    </message>
    <message>
        <source>Change symbol sets</source>
        <translation>Symbolsätze ändern</translation>
    </message>
    <message>
        <source>Set hex properties</source>
        <translation>Feldeigenschaften setzen</translation>
    </message>
    <message>
        <source>Add layer</source>
        <translation>Ebene hinzufügen</translation>
    </message>
    <message>
        <source>Remove layer</source>
        <translation>Ebene entfernen</translation>
    </message>
    <message>
        <source>Move layer</source>
        <translation>Ebene verschieben</translation>
    </message>
    <message>
        <source>Rename layer</source>
        <translation>Ebene umbenennen</translation>
    </message>
    <message>
        <source>Show layer</source>
        <translation>Ebene einblenden</translation>
    </message>
    <message>
        <source>Hide layer</source>
        <translation>Ebene ausblenden</translation>
    </message>
    <message>
        <source>Lock layer</source>
        <translation>Ebene sperren</translation>
    </message>
    <message>
        <source>Unlock layer</source>
        <translation>Ebene entsperren</translation>
    </message>
    <message>
        <source>Change layer opacity</source>
        <translation>Deckkraft der Ebene ändern</translation>
    </message>
    <message>
        <source>Add symbol</source>
        <translation>Symbol hinzufügen</translation>
    </message>
    <message>
        <source>Add text</source>
        <translation>Text hinzufügen</translation>
    </message>
    <message>
        <source>Add object</source>
        <translation>Objekt hinzufügen</translation>
    </message>
    <message>
        <source>Change symbol</source>
        <translation>Symbol ändern</translation>
    </message>
    <message>
        <source>Change text</source>
        <translation>Text ändern</translation>
    </message>
    <message>
        <source>Change object</source>
        <translation>Objekt ändern</translation>
    </message>
    <message>
        <source>Move items</source>
        <translation>Elemente verschieben</translation>
    </message>
    <message>
        <source>Move item</source>
        <translation>Element verschieben</translation>
    </message>
    <message>
        <source>Remove item</source>
        <translation>Element entfernen</translation>
    </message>
    <message>
        <source>Remove items</source>
        <translation>Elemente entfernen</translation>
    </message>
</context>
<context>
    <name>HexMap::MapView</name>
    <message>
        <source>Column %1, row %2</source>
        <translation>Spalte %1, Zeile %2</translation>
    </message>
    <message>
        <source>Label %1</source>
        <translation>Nummer %1</translation>
    </message>
    <message>
        <source>Name %1</source>
        <translation>Name %1</translation>
    </message>
    <message>
        <source>Fill %1</source>
        <translation>Füllung %1</translation>
    </message>
    <message>
        <source>Terrain %1</source>
        <translation>Gelände %1</translation>
    </message>
    <message>
        <source>Value %1</source>
        <translation>Wert %1</translation>
    </message>
    <message>
        <source>River</source>
        <translation>Fluss</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Grenze</translation>
    </message>
    <message>
        <source>Road</source>
        <translation>Straße</translation>
    </message>
    <message>
        <source>Hex map</source>
        <translation>Sechseckkarte</translation>
    </message>
</context>
</TS>
