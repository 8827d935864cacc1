<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>Glyphs</name>
    <message>
        <source>the font %1 lacks characters of the face &quot;%2&quot;</source>
        <translation>フォント %1 には書体「%2」の文字の一部がありません</translation>
    </message>
    <message>
        <source>the face &quot;%1&quot; is hidden by PELINDOR_HIDE_FACES</source>
        <translation>書体「%1」は PELINDOR_HIDE_FACES で隠されています</translation>
    </message>
    <message>
        <source>no installed font serves the face &quot;%1&quot; (install one of %2)</source>
        <translation>書体「%1」に使えるフォントがインストールされていません（%2 のどれかをインストールしてください）</translation>
    </message>
    <message>
        <source>Characters show as boxes or as other characters: %1.</source>
        <translation>文字が四角や別の文字で表示されます: %1。</translation>
    </message>
</context>
<context>
    <name>Output</name>
    <message>
        <source>the output module &quot;%1&quot; cannot be loaded: %2</source>
        <translation>出力モジュール「%1」を読み込めません: %2</translation>
    </message>
    <message>
        <source>the output module %1 is not installed (looked in %2)</source>
        <translation>出力モジュール %1 がインストールされていません (探した場所: %2)</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>Sending the page to the printer…</source>
        <translation>ページをプリンターに送っています…</translation>
    </message>
    <message>
        <source>Sent to the printer &quot;%1&quot; as job %2.</source>
        <translation>プリンター「%1」にジョブ %2 として送りました。</translation>
    </message>
    <message>
        <source>Cannot print: no print server can be reached at &quot;%1&quot;.</source>
        <translation>印刷できません。「%1」のプリントサーバーに接続できません。</translation>
    </message>
    <message>
        <source>Cannot print: the print server &quot;%1&quot; does not answer.</source>
        <translation>印刷できません。プリントサーバー「%1」が応答しません。</translation>
    </message>
    <message>
        <source>Cannot print: the print server &quot;%1&quot; says: %2</source>
        <translation>印刷できません。プリントサーバー「%1」の応答: %2</translation>
    </message>
    <message>
        <source>Cannot print on the printer &quot;%1&quot;: %2</source>
        <translation>プリンター「%1」で印刷できません: %2</translation>
    </message>
    <message>
        <source>Cannot print: the printer &quot;%1&quot; is not accepting jobs%2.</source>
        <translation>印刷できません。プリンター「%1」はジョブを受け付けていません%2。</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation>（%1）</translation>
    </message>
    <message>
        <source>No printer is set up: the print server &quot;%1&quot; has no default printer.</source>
        <translation>プリンターが設定されていません。プリントサーバー「%1」に既定のプリンターがありません。</translation>
    </message>
    <message>
        <source>Cannot print: %1</source>
        <translation>印刷できません: %1</translation>
    </message>
    <message>
        <source>The page could not be made ready for printing: %1.</source>
        <translation>ページを印刷用に準備できませんでした: %1。</translation>
    </message>
    <message>
        <source>Cannot print on the printer &quot;%1&quot;: the print server did not keep job %2 whole (it is %3).</source>
        <translation>プリンター「%1」で印刷できません。プリントサーバーはジョブ %2 を最後まで受け取りませんでした（状態: %3）。</translation>
    </message>
    <message>
        <source>Printing was stopped.</source>
        <translation>印刷を中止しました。</translation>
    </message>
    <message>
        <source>Cannot print: the print server &quot;%1&quot; closed the connection.</source>
        <translation>印刷できません。プリントサーバー「%1」が接続を切りました。</translation>
    </message>
    <message>
        <source>Cannot print: &quot;%1&quot; does not answer as a print server does.</source>
        <translation>印刷できません。「%1」の応答はプリントサーバーのものではありません。</translation>
    </message>
</context>
</TS>
