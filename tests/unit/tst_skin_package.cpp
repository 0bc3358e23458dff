// The skin package reader: the embedded package, other format numbers, an
// empty block, and every way a block can be cut short, oversized or corrupt.
#include "SkinBuiltIn.h"
#include "SkinPackage.h"
#include "SkinTheme.h"

#include <QFile>
#include <QtEndian>
#include <QtTest>

using SkinPackage::Entry;
using SkinPackage::Status;

// Registering Status lets the data-driven rows carry it in a QTest column and read it back with
// QFETCH.
Q_DECLARE_METATYPE(SkinPackage::Status)

namespace {

// Spells out a 32-bit value as four little-endian bytes, e.g. 1000 becomes E8 03 00 00, so the
// rows below can build counts, format numbers and lengths by hand.
QByteArray le32(quint32 value)
{
    // No fill is needed because qToLittleEndian writes all four bytes.
    QByteArray out(4, Qt::Uninitialized);
    qToLittleEndian(value, out.data());
    return out;
}

// A package whose declared unpacked size is `declared` over a body that
// unpacks to `unpacked`.
QByteArray packageDeclaring(quint32 declared, const QByteArray &unpacked)
{
    // The compressed package opens with its declared unpacked size, so overwriting its first four
    // bytes changes only that claim and leaves the deflate body as it was.
    QByteArray package = SkinPackage::compress(unpacked);
    qToLittleEndian(declared, package.data());
    // block puts the package's byte count in front, which is what makes the result a whole block
    // for read().
    return SkinPackage::block(package);
}

// A short text entry and a 300-byte run, enough to need real compression; its container is also
// the body that most fault rows below are built around.
const QList<Entry> SmallEntries = {{QStringLiteral("a.txt"), "hello"},
                                   {QStringLiteral("b.bin"), QByteArray(300, 'x')}};

} // namespace

class TestSkinReader : public QObject
{
    Q_OBJECT
private slots:
    // Checks the block built into the program: its framing, a size under 64 KiB, a Usable read,
    // and a theme that defines all four caption buttons, has every image decoded and has a valid
    // button-face colour.
    void embeddedPackageIsUsable()
    {
        const QByteArray block = builtInSkinStream();
        QVERIFY(!block.isEmpty());
        // The leading count covers everything after itself, so a block of 5000 bytes must begin
        // with 4996.
        QCOMPARE(qFromLittleEndian<quint32>(block.constData()), quint32(block.size() - 4));
        QVERIFY2(block.size() < 64 * 1024, "the skin must stay small");
        const SkinPackage::Result result = SkinPackage::read(block);
        QCOMPARE(result.status, Status::Usable);
        QString problem;
        // On failure fromEntries returns nothing and fills problem, which QVERIFY2 then prints.
        const auto theme = SkinTheme::fromEntries(result.entries, &problem);
        QVERIFY2(theme, qPrintable(problem));
        for (CaptionButton button : {CaptionButton::Close, CaptionButton::Minimize,
                                     CaptionButton::Maximize, CaptionButton::Restore})
            QVERIFY(theme->defines(button));
        for (const SlicedImage &image : theme->images)
            QVERIFY(!image.image.isNull());
        QCOMPARE(theme->colors.buttonFace.isValid(), true);
    }

    // pack followed by read must give back both entries in their order, with names and bytes
    // unchanged.
    void roundTrip()
    {
        const SkinPackage::Result result = SkinPackage::read(SkinPackage::pack(SmallEntries));
        QCOMPARE(result.status, Status::Usable);
        QCOMPARE(result.entries.size(), 2);
        QCOMPARE(result.entries[0].name, QStringLiteral("a.txt"));
        QCOMPARE(result.entries[0].data, QByteArray("hello"));
        QCOMPARE(result.entries[1].data, QByteArray(300, 'x'));
    }

    // Each row pairs a block with the status read() must report: first the outer count, then
    // format numbers, then the package's unpacked size and body, and last well-packed containers
    // whose contents are wrong.
    void outcomes_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<Status>("status");
        // The uncompressed container for SmallEntries, which the size rows compress and then lie
        // about.
        const QByteArray container = SkinPackage::container(SmallEntries);
        // A zero count reads as Empty rather than Damaged, and bytes after that zero count are not
        // looked at.
        QTest::newRow("count 0") << le32(0) << Status::Empty;
        QTest::newRow("count 0, bytes after it") << le32(0) + "junk" << Status::Empty;
        // Fewer than four bytes cannot hold the count, so both the empty block and a two-byte one
        // are Damaged.
        QTest::newRow("no count") << QByteArray() << Status::Damaged;
        QTest::newRow("half a count") << QByteArray("\x05\x00", 2) << Status::Damaged;
        // Every format number tried other than the one pack uses by default reports OlderFormat,
        // including a higher one, and at format 0 the empty entry list does not change that.
        QTest::newRow("format 19999") << SkinPackage::pack(SmallEntries, 19999)
                                      << Status::OlderFormat;
        QTest::newRow("format 0") << SkinPackage::pack({}, 0) << Status::OlderFormat;
        QTest::newRow("format 20001") << SkinPackage::pack(SmallEntries, 20001)
                                      << Status::OlderFormat;
        // Zero entries in the current format is Usable, unlike a zero outer count, which is Empty.
        QTest::newRow("no entries") << SkinPackage::pack({}) << Status::Usable;
        // The count asks for 1000 bytes where only 10 follow.
        QTest::newRow("count past the data") << le32(1000) + QByteArray(10, 0) << Status::Damaged;
        // A count above MaxPackageBytes is refused even though the data it names cannot be
        // checked.
        QTest::newRow("count past the ceiling")
            << le32(quint32(SkinPackage::MaxPackageBytes) + 1) << Status::Damaged;
        // The largest possible count with three bytes after it must still be reported as Damaged.
        QTest::newRow("count 0xffffffff") << le32(0xffffffffu) + "abc" << Status::Damaged;
        // Two bytes of package are too few for the four-byte unpacked size at its start.
        QTest::newRow("package without unpacked size") << SkinPackage::block("ab")
                                                       << Status::Damaged;
        // Declared sizes above MaxUnpackedBytes are refused whatever the body holds.
        QTest::newRow("unpacked size past the ceiling")
            << packageDeclaring(quint32(SkinPackage::MaxUnpackedBytes) + 1, container)
            << Status::Damaged;
        QTest::newRow("unpacked size 0xffffffff") << packageDeclaring(0xffffffffu, container)
                                                  << Status::Damaged;
        // The declared size must equal the inflated length exactly: for a container of N bytes,
        // both N-1 and N+1 are Damaged.
        QTest::newRow("unpacked size one short")
            << packageDeclaring(quint32(container.size() - 1), container) << Status::Damaged;
        QTest::newRow("unpacked size one over")
            << packageDeclaring(quint32(container.size() + 1), container) << Status::Damaged;
        // The declared size matches the two-byte body, but two bytes are too few for the four-byte
        // format number a container starts with.
        QTest::newRow("unpacked too short for a format")
            << packageDeclaring(2, QByteArray("\x20\x4e", 2)) << Status::Damaged;
        // A declared size of 100 in front of 40 bytes that are not a deflate stream.
        QTest::newRow("body not zlib")
            << SkinPackage::block(le32(100) + QByteArray(40, '\x55')) << Status::Damaged;
        // Bytes after a complete compressed body are damage, not ignored padding.
        QTest::newRow("bytes after the body")
            << SkinPackage::block(SkinPackage::compress(container) + "tail") << Status::Damaged;

        // Containers that are packed correctly but lie inside.
        const auto inner = [](const QByteArray &bytes) {
            return SkinPackage::block(SkinPackage::compress(bytes));
        };
        // The four-byte current format number that every container below starts with.
        const QByteArray head = le32(SkinPackage::FormatNumber);
        QTest::newRow("no entry count") << inner(head) << Status::Damaged;
        // One more than MaxEntries is refused by its number alone.
        QTest::newRow("entry count past the ceiling")
            << inner(head + le32(SkinPackage::MaxEntries + 1)) << Status::Damaged;
        // Three entries are claimed but no bytes follow.
        QTest::newRow("entry count past the data") << inner(head + le32(3)) << Status::Damaged;
        // From these rows an entry is a two-byte name length, the name, a four-byte data length
        // and the data; here the name length is zero.
        QTest::newRow("empty name") << inner(head + le32(1) + QByteArray(2, 0) + le32(0))
                                    << Status::Damaged;
        // The name bytes are all present, so only the limit on name length can refuse this row.
        QTest::newRow("name past the ceiling")
            << inner(head + le32(1) + QByteArray("\xff\x00", 2) + QByteArray(255, 'n') + le32(0))
            << Status::Damaged;
        // The name length asks for more than the three bytes that follow it.
        QTest::newRow("name past the data")
            << inner(head + le32(1) + QByteArray("\x10\x00", 2) + "abc") << Status::Damaged;
        // A one-character name is followed by a data length of 50 with only three bytes behind it.
        QTest::newRow("data length past the data")
            << inner(head + le32(1) + QByteArray("\x01\x00", 2) + "a" + le32(50) + "xyz")
            << Status::Damaged;
        // The largest data length with no bytes after it must not pass as a short read.
        QTest::newRow("data length 0xffffffff")
            << inner(head + le32(1) + QByteArray("\x01\x00", 2) + "a" + le32(0xffffffffu))
            << Status::Damaged;
        // One byte after the last entry is damage, just like a tail after the compressed body.
        QTest::newRow("bytes after the last entry") << inner(container + "x") << Status::Damaged;
    }

    // Besides the status, a Damaged result must always say why, and no result other than Usable
    // may carry entries, so no caller gets the entries read before a fault was found.
    void outcomes()
    {
        QFETCH(QByteArray, block);
        QFETCH(Status, status);
        const SkinPackage::Result result = SkinPackage::read(block);
        QCOMPARE(result.status, status);
        if (status == Status::Damaged)
            QVERIFY(!result.problem.isEmpty());
        if (status != Status::Usable)
            QVERIFY(result.entries.isEmpty());
    }

    // Cut short anywhere, with the count left as it was or made to agree.
    void truncatedAtEveryOffset()
    {
        const QByteArray block = builtInSkinStream();
        // The block needs more than its count and the package's four-byte unpacked size for the
        // cuts below to reach the body.
        QVERIFY(block.size() > 8);
        const QByteArray package = block.mid(4);
        // The first loop keeps the original count, so every cut, including the empty block, claims
        // more bytes than are there.
        for (qsizetype n = 0; n < block.size(); ++n)
            QCOMPARE(SkinPackage::read(block.left(n)).status, Status::Damaged);
        // The second loop wraps each cut again so the count agrees; it starts at 1 because an
        // empty package would give a zero count, which reads as Empty.
        for (qsizetype n = 1; n < package.size(); ++n)
            QCOMPARE(SkinPackage::read(SkinPackage::block(package.left(n))).status,
                     Status::Damaged);
    }

    // Flips each body byte in turn and requires that read() either reports Damaged or returns
    // exactly the original entries.
    void corruptBody()
    {
        const QByteArray block = builtInSkinStream();
        const QList<Entry> original = SkinPackage::read(block).entries;
        // Every byte of the compressed body, flipped in turn; the stream's
        // own check catches what the structure does not. A flip in a bit
        // that deflate ignores may still give the very same bytes.
        int damaged = 0;
        // Starting at 8 skips the count and the unpacked size, whose faults the outcomes rows
        // already cover.
        for (qsizetype i = 8; i < block.size(); ++i) {
            QByteArray bad = block;
            // XOR with 0x5a changes four of the byte's eight bits.
            bad[i] = char(bad[i] ^ 0x5a);
            const SkinPackage::Result result = SkinPackage::read(bad);
            if (result.status == Status::Damaged) {
                ++damaged;
                continue;
            }
            // A flip that goes unnoticed must still give a Usable read with the same number of
            // entries and the same bytes in each.
            QCOMPARE(result.status, Status::Usable);
            QCOMPARE(result.entries.size(), original.size());
            for (qsizetype e = 0; e < original.size(); ++e)
                QCOMPARE(result.entries[e].data, original[e].data);
        }
        // More than nine in ten flips must be caught: with 1000 body bytes after the first 8, at
        // least 901 must read as Damaged.
        QVERIFY(damaged > (block.size() - 8) * 9 / 10);
    }

    // read() takes a second argument that is asked for the buffer and its size; returning false
    // means the memory cannot be had.
    void memoryThatCannotBeHad()
    {
        qsizetype asked = -1;
        const SkinPackage::Result result =
            SkinPackage::read(builtInSkinStream(), [&asked](QByteArray &, qsizetype size) {
                // Records the size so the test can check that a plausible amount was asked for.
                asked = size;
                return false;
            });
        // A refused allocation reports NoMemory, not Damaged.
        QCOMPARE(result.status, Status::NoMemory);
        QVERIFY(asked > 0 && asked <= SkinPackage::MaxUnpackedBytes);
        // Oversized declarations are refused before anything is asked for.
        asked = -1;
        // The declared size is far past the limit, so the callback is never called and asked keeps
        // its -1.
        SkinPackage::read(packageDeclaring(0xffffffffu, "x"), [&asked](QByteArray &, qsizetype s) {
            asked = s;
            return false;
        });
        QCOMPARE(asked, qsizetype(-1));
    }

    // Each change is action:argument, where drop removes the named entry, garble cuts its data,
    // ini replaces old text with new in the description (old|new), and copy moves one entry's
    // bytes over another (source>target); problem is text the error must contain.
    void themeFaults_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no description") << QStringLiteral("drop:skin.ini")
                                        << QStringLiteral("no description");
        QTest::newRow("image that does not decode") << QStringLiteral("garble:button_hot.png")
                                                    << QStringLiteral("does not decode");
        QTest::newRow("image file missing") << QStringLiteral("drop:check_on.png")
                                            << QStringLiteral("missing");
        // The replacement after the bar is empty, so the colour line is removed.
        QTest::newRow("colour missing") << QStringLiteral("ini:button-face = #edf1f5|")
                                        << QStringLiteral("button-face");
        QTest::newRow("colour invalid") << QStringLiteral("ini:button-face = #edf1f5|button-face = blue-ish")
                                        << QStringLiteral("button-face");
        // The second slice value goes from 2 to 9, which the theme check must report as slices
        // that go past the image.
        QTest::newRow("slices past the image")
            << QStringLiteral("ini:edit_focus.png 2 2 2 2|edit_focus.png 9 2 2 2")
            << QStringLiteral("slices");
        QTest::newRow("2x image that does not decode")
            << QStringLiteral("garble:caption_close_normal@2x.png")
            << QStringLiteral("does not decode");
        // Putting the 1x bytes into the @2x entry makes the two images the same size.
        QTest::newRow("2x image not twice the size")
            << QStringLiteral("copy:check_on.png>check_on@2x.png")
            << QStringLiteral("not twice the size");
        // help is not a caption button, so the list in the description becomes invalid.
        QTest::newRow("unknown caption button")
            << QStringLiteral("ini:minimize maximize restore close|minimize help")
            << QStringLiteral("unknown caption button");
    }

    void themeFaults()
    {
        QFETCH(QString, change);
        QFETCH(QString, problem);
        QList<Entry> entries = SkinPackage::read(builtInSkinStream()).entries;
        // section(u':', 1) keeps everything after the first colon, so the argument may itself
        // contain colons.
        const QString what = change.section(u':', 0, 0), arg = change.section(u':', 1);
        if (what == QLatin1String("copy")) {
            // Returns an iterator to the first entry with that name, or end() when there is none.
            const auto named = [&entries](const QString &name) {
                return std::find_if(entries.begin(), entries.end(),
                                    [&](const Entry &e) { return e.name == name; });
            };
            QVERIFY(named(arg.section(u'>', 1)) != entries.end());
            // The target keeps its name but gets the source's bytes.
            named(arg.section(u'>', 1))->data = named(arg.section(u'>', 0, 0))->data;
        }
        // Entries are visited by index so drop can remove one; it breaks straight away because
        // both the index and the reference e are stale after removeAt.
        for (qsizetype i = 0; i < entries.size(); ++i) {
            Entry &e = entries[i];
            if (what == QLatin1String("drop") && e.name == arg) {
                entries.removeAt(i);
                break;
            }
            if (what == QLatin1String("garble") && e.name == arg)
                e.data = e.data.left(20) + "garbage";
            if (what == QLatin1String("ini") && e.name == QLatin1String(SkinDescriptionName)) {
                const QString text = QString::fromUtf8(e.data);
                // The old text must be present, because a replace that matched nothing would leave
                // the theme valid and the row would then fail for the wrong reason.
                QVERIFY(text.contains(arg.section(u'|', 0, 0)));
                e.data = QString(text).replace(arg.section(u'|', 0, 0), arg.section(u'|', 1)).toUtf8();
            }
        }
        QString said;
        // fromEntries must refuse the changed entries and put its reason in said.
        QVERIFY(!SkinTheme::fromEntries(entries, &said));
        QVERIFY2(said.contains(problem), qPrintable(said));
    }

    // A skin that declares only the close button loads even when every minimize image is gone.
    void onlyDefinedCaptionButtonsNeedImages()
    {
        QList<Entry> entries = SkinPackage::read(builtInSkinStream()).entries;
        for (Entry &e : entries) {
            // The replace matches the whole caption-buttons line exactly; if the text were
            // different nothing would change and the captionButtons comparison would fail.
            if (e.name == QLatin1String(SkinDescriptionName))
                e.data.replace("caption-buttons = minimize maximize restore close",
                               "caption-buttons = close");
        }
        entries.removeIf([](const Entry &e) { return e.name.startsWith(QLatin1String("caption_minimize")); });
        const auto theme = SkinTheme::fromEntries(entries, nullptr);
        QVERIFY(theme);
        QCOMPARE(theme->captionButtons, QList<CaptionButton>{CaptionButton::Close});
    }
};

QTEST_GUILESS_MAIN(TestSkinReader)
#include "tst_skin_package.moc"
