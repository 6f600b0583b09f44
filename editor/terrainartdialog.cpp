// SPDX-License-Identifier: MIT
#include "terrainartdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "colorbutton.h"
#include "tilesetgrid.h"

namespace HexMap::Editor {

namespace {

// Edits the symbol, pattern and pictures of one terrain without touching the terrain passed in.
// The constructor fills the widgets from it, and terrain() puts a new one together from what the
// widgets hold at that moment. The list items are the only record of the pictures: addImage()
// stores a file name and a source rectangle in each, and terrain() reads them back. Whole pictures
// reach addImage() through addPictures(), and cuts from a larger picture through addTiles().
constexpr int thumbnailSide = 40;

// The name is kept untranslated, because the table is built at compile time, before a translator
// is installed. The constructor passes it to tr(), so the context in the table has to be this
// dialog's class.
struct PatternChoice
{
    const char *name;
    Qt::BrushStyle style;
};

constexpr PatternChoice patternChoices[] = {
    {QT_TRANSLATE_NOOP("HexMap::Editor::TerrainArtDialog", "None"), Qt::NoBrush},
    {QT_TRANSLATE_NOOP("HexMap::Editor::TerrainArtDialog", "Dots"), Qt::Dense6Pattern},
    {QT_TRANSLATE_NOOP("HexMap::Editor::TerrainArtDialog", "Sparse dots"), Qt::Dense7Pattern},
    {QT_TRANSLATE_NOOP("HexMap::Editor::TerrainArtDialog", "Stipple"), Qt::Dense5Pattern},
    {QT_TRANSLATE_NOOP("HexMap::Editor::TerrainArtDialog", "Horizontal lines"), Qt::HorPattern},
    {QT_TRANSLATE_NOOP("HexMap::Editor::TerrainArtDialog", "Vertical lines"), Qt::VerPattern},
    {QT_TRANSLATE_NOOP("HexMap::Editor::TerrainArtDialog", "Grid"), Qt::CrossPattern},
    {QT_TRANSLATE_NOOP("HexMap::Editor::TerrainArtDialog", "Diagonal lines"), Qt::BDiagPattern},
    {QT_TRANSLATE_NOOP("HexMap::Editor::TerrainArtDialog", "Other diagonal"), Qt::FDiagPattern},
    {QT_TRANSLATE_NOOP("HexMap::Editor::TerrainArtDialog", "Diagonal grid"), Qt::DiagCrossPattern},
};

// Asks Qt which formats it can read here, so the filter follows the installed image plugins. With
// png and jpg it gives "*.png *.jpg" inside the brackets, the form that file dialogs expect.
QString pictureFilter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return TerrainArtDialog::tr("Pictures (%1)").arg(patterns.join(QLatin1Char(' ')));
}

} // namespace

TerrainArtDialog::TerrainArtDialog(const Terrain &terrain, const QString &folder,
                                   const QString &chosenSymbol, QWidget *parent)
    : QDialog(parent),
      m_terrain(terrain),
      m_folder(folder),
      m_symbol(new QLineEdit(terrain.symbol)),
      m_pattern(new QComboBox),
      m_patternColor(new ColorButton(tr("Pattern Colour"))),
      m_pictures(new QListWidget)
{
    setWindowTitle(tr("Art of %1").arg(terrain.name));
    setObjectName(QStringLiteral("terrainArtDialog"));
    m_symbol->setObjectName(QStringLiteral("terrainSymbol"));
    m_symbol->setPlaceholderText(tr("none (set:name)"));
    auto *useChosen = new QPushButton(tr("Use &Chosen"));
    useChosen->setToolTip(tr("The symbol chosen in the Symbols panel: %1").arg(chosenSymbol));
    useChosen->setEnabled(!chosenSymbol.isEmpty());
    // The id is captured by value, as the constructor's reference may be gone when the button is
    // clicked.
    connect(useChosen, &QPushButton::clicked, this, [this, chosenSymbol] { m_symbol->setText(chosenSymbol); });
    auto *symbolRow = new QHBoxLayout;
    symbolRow->addWidget(m_symbol, 1);
    symbolRow->addWidget(useChosen);

    m_pattern->setObjectName(QStringLiteral("terrainPattern"));
    for (const PatternChoice &choice : patternChoices)
        m_pattern->addItem(tr(choice.name), int(choice.style));
    // A pattern that is not in the table gives -1, which max() turns into 0, the entry "None".
    m_pattern->setCurrentIndex(std::max(0, m_pattern->findData(int(terrain.pattern))));
    m_patternColor->setObjectName(QStringLiteral("terrainPatternColor"));
    // Without a colour of its own the button offers a darker shade of the terrain's: darker(160)
    // divides the brightness by 1.6, so 200 becomes 125. It reaches the result only when a pattern
    // is chosen.
    m_patternColor->setColor(terrain.patternColor.isValid() ? terrain.patternColor
                                                            : terrain.color.darker(160));
    auto *patternRow = new QHBoxLayout;
    patternRow->addWidget(m_pattern, 1);
    patternRow->addWidget(m_patternColor);

    m_pictures->setObjectName(QStringLiteral("terrainPictures"));
    m_pictures->setIconSize(QSize(thumbnailSide, thumbnailSide));
    m_pictures->setToolTip(tr("One of these is drawn in each hex of the terrain, the same one "
                              "for a hex every time"));
    for (const TerrainImage &image : terrain.images)
        addImage(image.image);
    auto *addPictures = new QPushButton(tr("&Pictures..."));
    connect(addPictures, &QPushButton::clicked, this, &TerrainArtDialog::choosePictures);
    auto *addTileset = new QPushButton(tr("From &Tileset..."));
    connect(addTileset, &QPushButton::clicked, this, &TerrainArtDialog::chooseTileset);
    auto *remove = new QPushButton(tr("&Remove"));
    // Deleting a list item also takes it out of the list, and with no current item this deletes a
    // null pointer, which does nothing.
    connect(remove, &QPushButton::clicked, this, [this] { delete m_pictures->currentItem(); });
    auto *pictureButtons = new QHBoxLayout;
    pictureButtons->addWidget(addPictures);
    pictureButtons->addWidget(addTileset);
    pictureButtons->addWidget(remove);
    pictureButtons->addStretch();

    auto *form = new QFormLayout;
    // The field of this row is a layout, for which QFormLayout sets no buddy. The label is made by
    // hand so that its shortcut key reaches the line edit.
    auto *symbolLabel = new QLabel(tr("&Symbol:"));
    symbolLabel->setBuddy(m_symbol);
    form->addRow(symbolLabel, symbolRow);
    auto *patternLabel = new QLabel(tr("P&attern:"));
    patternLabel->setBuddy(m_pattern);
    form->addRow(patternLabel, patternRow);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(tr("Pictures (variants):")));
    layout->addWidget(m_pictures, 1);
    layout->addLayout(pictureButtons);
    layout->addWidget(buttons);
    resize(420, 420);
}

Terrain TerrainArtDialog::terrain() const
{
    // Starts from the terrain as given, so fields that this dialog does not show pass through
    // unchanged.
    Terrain terrain = m_terrain;
    terrain.symbol = m_symbol->text().trimmed();
    terrain.pattern = Qt::BrushStyle(m_pattern->currentData().toInt());
    // With no pattern the colour is left invalid, so the shade that the button merely offered is
    // not stored.
    terrain.patternColor = terrain.pattern == Qt::NoBrush ? QColor() : m_patternColor->color();
    // Pictures kept keep their size and offset.
    QVector<TerrainImage> images;
    // The rows' order becomes the order of the pictures.
    for (int row = 0; row < m_pictures->count(); ++row) {
        // The same two roles that addImage() fills; change them together.
        const TileImage tile{m_pictures->item(row)->data(Qt::UserRole).toString(),
                             m_pictures->item(row)->data(Qt::UserRole + 1).toRect()};
        TerrainImage image;
        image.image = tile;
        // A row that matches an earlier picture in both file and rectangle takes that whole entry;
        // a new one keeps the defaults of TerrainImage.
        for (const TerrainImage &old : m_terrain.images) {
            if (old.image == tile)
                image = old;
        }
        images << image;
    }
    terrain.images = images;
    return terrain;
}

// Gives a path relative to the folder for files inside it and an absolute one for the rest. With
// the folder /maps, /maps/art/oak.png becomes art/oak.png, while /pics/oak.png would become
// ../pics/oak.png and so stays absolute.
QString TerrainArtDialog::storedName(const QString &fileName) const
{
    // Without a folder there is nothing to be relative to.
    if (m_folder.isEmpty())
        return QFileInfo(fileName).absoluteFilePath();
    const QString relative = QDir(m_folder).relativeFilePath(fileName);
    return relative.startsWith(QLatin1String("..")) ? QFileInfo(fileName).absoluteFilePath() : relative;
}

void TerrainArtDialog::addImage(const TileImage &image)
{
    // Undoes storedName(): a relative name is looked up in the folder, and an absolute one comes
    // back as it is.
    const QString path = QDir(m_folder).absoluteFilePath(image.fileName);
    QImageReader reader(path);
    // Has to be set before read(). A null rectangle means the whole picture.
    if (!image.sourceRect.isNull())
        reader.setClipRect(image.sourceRect);
    const QImage picture = reader.read();
    QString text = QFileInfo(image.fileName).fileName();
    // Tiles from one file share its name, so the corner of each tells them apart, as in "tiles.png
    // (64, 0)".
    if (!image.sourceRect.isNull())
        text += QStringLiteral(" (%1, %2)").arg(image.sourceRect.x()).arg(image.sourceRect.y());
    auto *item = new QListWidgetItem(text, m_pictures);
    // A picture that cannot be read still gets its row, only without an icon, so a missing file
    // does not drop the entry from the terrain.
    if (!picture.isNull())
        item->setIcon(QIcon(QPixmap::fromImage(picture.scaled(thumbnailSide, thumbnailSide,
                                                              Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation))));
    // The name as stored and not the full path, so terrain() returns relative names as relative.
    item->setData(Qt::UserRole, image.fileName);
    item->setData(Qt::UserRole + 1, image.sourceRect);
    item->setToolTip(image.fileName);
}

void TerrainArtDialog::addPictures(const QStringList &fileNames)
{
    // An empty list, as from a cancelled file dialog, adds nothing.
    for (const QString &fileName : fileNames)
        addImage(TileImage{storedName(fileName), QRect()});
}

bool TerrainArtDialog::addTiles(const QString &fileName, QSize tile, int margin, int spacing,
                                int first, int count)
{
    // Asks for the size alone, without reading the picture's pixels here.
    const QSize size = QImageReader(fileName).size();
    const QVector<QRect> tiles = tileRects(size, tile, margin, spacing);
    // False means that nothing was added: the first tile does not exist, or no tile was asked for.
    if (first < 0 || first >= tiles.size() || count < 1)
        return false;
    // A count that runs past the last tile is cut short and still succeeds: of 10 tiles, first 8
    // and count 5 add tiles 8 and 9.
    for (int index = first; index < std::min<int>(tiles.size(), first + count); ++index)
        addImage(TileImage{storedName(fileName), tiles[index]});
    return true;
}

void TerrainArtDialog::choosePictures()
{
    const QStringList files = QFileDialog::getOpenFileNames(this, tr("Terrain Pictures"), m_folder,
                                                            pictureFilter());
    addPictures(files);
}

void TerrainArtDialog::chooseTileset()
{
    const QString file = QFileDialog::getOpenFileName(this, tr("Tileset Picture"), m_folder,
                                                      pictureFilter());
    if (file.isEmpty())
        return;
    // Lives on the stack and owns the spin boxes and buttons made below, which go with it when
    // this function returns.
    QDialog ask(this);
    ask.setWindowTitle(tr("Tiles of %1").arg(QFileInfo(file).fileName()));
    // The upper limit is the same for all six boxes; only the lower one differs, as sizes and the
    // count start at 1 and the others at 0.
    const auto spin = [&ask](int minimum, int value) {
        auto *box = new QSpinBox(&ask);
        box->setRange(minimum, 4096);
        box->setValue(value);
        return box;
    };
    QSpinBox *width = spin(1, 64), *height = spin(1, 64), *margin = spin(0, 0),
             *spacing = spin(0, 0), *first = spin(0, 0), *count = spin(1, 1);
    auto *form = new QFormLayout(&ask);
    form->addRow(tr("Tile &width:"), width);
    form->addRow(tr("Tile &height:"), height);
    form->addRow(tr("&Margin:"), margin);
    form->addRow(tr("&Spacing:"), spacing);
    form->addRow(tr("&First tile (0 is the top left):"), first);
    form->addRow(tr("&Number of variants:"), count);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, &ask, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &ask, &QDialog::reject);
    form->addRow(buttons);
    // exec() waits for the answer. The boxes are read afterwards, while the dialog that owns them
    // still exists.
    if (ask.exec() != QDialog::Accepted)
        return;
    // The tile's number can only be checked against the picture itself, so a wrong one is reported
    // here, after the dialog has closed.
    if (!addTiles(file, QSize(width->value(), height->value()), margin->value(), spacing->value(),
                  first->value(), count->value()))
        QMessageBox::warning(this, tr("Tileset Picture"),
                             tr("%1 has no tile %2 of that size.")
                                 .arg(QDir::toNativeSeparators(file))
                                 .arg(first->value()));
}

} // namespace HexMap::Editor
