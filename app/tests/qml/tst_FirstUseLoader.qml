import QtQuick
import QtTest
import com.zylo.Corvix

// The loader of a view's rarely opened parts: made at once by the first
// asker, or in a later turn when it is told to make itself when idle, and
// never otherwise.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: loaderComponent
        FirstUseLoader {
            sourceComponent: Item {
                objectName: "made"
            }
        }
    }

    TestCase {
        id: testCase
        name: "FirstUseLoader"
        when: windowShown

        function test_partIsMadeWhenAskedOrWhenIdleOnly_data() {
            return [
                { tag: "asked before its idle turn", idle: true, ask: true },
                { tag: "made when idle, never asked", idle: true, ask: false },
                { tag: "asked, never made when idle", idle: false, ask: true },
                { tag: "neither asked nor made when idle", idle: false, ask: false },
            ]
        }

        function test_partIsMadeWhenAskedOrWhenIdleOnly(data) {
            const loader = createTemporaryObject(loaderComponent, root, { makeWhenIdle: data.idle })
            // A sibling made when idle: its part proves the later turn ran.
            const witness = createTemporaryObject(loaderComponent, root, { makeWhenIdle: true })
            compare(loader.item, null, "nothing is made with the loader")
            if (data.ask) {
                const made = loader.make()
                verify(made !== null, "the asker gets the part at once")
                compare(made.objectName, "made")
                compare(loader.item, made)
            }
            tryVerify(() => witness.item !== null, 2000, "the idle turn ran")
            if (data.ask || data.idle)
                verify(loader.item !== null)
            else
                compare(loader.item, null, "a loader not told to make itself waits for its asker")
            const first = loader.item
            // Asked again (or after the idle turn): the same part, not a new one.
            if (first)
                compare(loader.make(), first)
        }

        // Parts told to make themselves when idle wait in one queue and are
        // made in the order asked, each alone: no part's making makes the
        // next one with it.
        function test_idlePartsAreMadeOneByOneInOrder() {
            const loaders = []
            for (let i = 0; i < 4; ++i)
                loaders.push(createTemporaryObject(loaderComponent, root, { makeWhenIdle: true }))
            const madeWhenLoaded = []
            for (let i = 0; i < loaders.length; ++i)
                loaders[i].loaded.connect(() => madeWhenLoaded.push(loaders.map(loader => loader.item !== null)))
            tryVerify(() => madeWhenLoaded.length === loaders.length, 2000, "every part is made")
            for (let i = 0; i < loaders.length; ++i)
                compare(madeWhenLoaded[i], loaders.map((loader, j) => j <= i), "made alone, in order: " + i)
        }

        function test_loaderDroppedBeforeItsIdleTurn() {
            const dropped = loaderComponent.createObject(root, { makeWhenIdle: true })
            const witness = createTemporaryObject(loaderComponent, root, { makeWhenIdle: true })
            dropped.destroy()
            tryVerify(() => witness.item !== null, 2000, "the idle turn ran")
            verify(witness.item.parent !== null)
        }
    }
}
